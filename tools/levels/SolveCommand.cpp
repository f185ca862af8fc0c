#include <ostream>

#include "engine/LevelSolver.h"
#include "tools/levels/Commands.h"
#include "tools/levels/CompactJson.h"
#include "tools/levels/LevelChoice.h"
#include "tools/levels/UsageError.h"

namespace lumidrift {

int runSolve(std::vector<std::string> arguments, std::ostream& out) {
    LevelChoice level = takeLevelChoice(arguments);
    rejectUnknownOptions(arguments);
    if (!arguments.empty()) {
        throw UsageError("solve takes no inputs, but was given '" + arguments.front() + "'");
    }
    SolveResult result = solveLevel(level.board);

    nlohmann::ordered_json solution = nlohmann::ordered_json::array();
    for (Direction swipe : result.solution) {
        solution.push_back(std::string(directionWord(swipe)));
    }
    nlohmann::ordered_json answer;
    answer["solvable"] = result.solvable;
    answer["minMoves"] = result.solvable ? nlohmann::ordered_json(result.minMoves) : nullptr;
    answer["solution"] = std::move(solution);
    answer["states"] = result.states;
    answer["deadEnds"] = result.deadEnds;
    if (result.bounded) {
        answer["bounded"] = true;
    }
    out << compactJson(answer) << '\n';
    return 0;
}

}  // namespace lumidrift
