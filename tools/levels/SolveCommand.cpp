/*
 * Solves one level and prints the answer as a JSON object. A level without a solution or a search
 * cut short is still an answer, so both exit with 0; the cut search also gets a note on the error
 * stream, which leaves the output pure JSON.
 */
#include <ostream>

#include "engine/LevelSolver.h"
#include "tools/levels/Commands.h"
#include "tools/levels/CompactJson.h"
#include "tools/levels/LevelChoice.h"
#include "util/UsageError.h"

namespace lumidrift {

int runSolve(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
    ChosenLevel level = takeLevelChoice(arguments);
    rejectUnknownOptions(arguments);
    if (!arguments.empty()) {
        throw UsageError("solve takes no inputs, but was given '" + arguments.front() + "'");
    }
    // Kept in a variable so that the note below names the very limits the search ran with.
    SolveBound bound;
    SolveResult result = solveLevel(level.board, bound);

    nlohmann::ordered_json solution = nlohmann::ordered_json::array();
    for (Direction swipe : result.solution) {
        solution.push_back(std::string(directionWord(swipe)));
    }
    nlohmann::ordered_json answer;
    answer["solvable"] = result.solvable;
    // Null when there is no solution, so that it cannot be read as a count of moves.
    answer["minMoves"] = result.solvable ? nlohmann::ordered_json(result.minMoves) : nullptr;
    answer["solution"] = std::move(solution);
    answer["states"] = result.states;
    answer["deadEnds"] = result.deadEnds;
    if (result.bounded) {
        answer["bounded"] = true;
    }
    answer["explored"] = !result.bounded;
    answer["proven"] = result.proven;
    answer["tileKinds"] = tileKindsOnPath(level.board, result.solution);
    out << compactJson(answer) << '\n';
    if (result.bounded) {
        // The shift turns bytes into whole megabytes: 67108864 prints as 64.
        err << "lumidrift-levels: the search reached its bound (" << bound.states
            << " positions or " << (bound.bytes >> 20)
            << " MB); states and deadEnds count only the positions within it"
            << (result.proven ? "" : ", and the answer is not proven") << '\n';
    }
    return 0;
}

}  // namespace lumidrift
