/*
 * Prints a level for a person to study: its map, the way of its solution and the cells its
 * shortest solutions use, side by side, then the solver's figures. The solution is played back on
 * an instant player whose events go to MoveNumbers, which keeps one mark for each cell. The boards
 * can be printed only after that playback, since they read the marks.
 */
#include <ostream>

#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/SolutionAnalysis.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelChoice.h"
#include "tools/levels/LevelQuality.h"
#include "tools/levels/LevelTable.h"

namespace lumidrift {

namespace {

// Which move of the solution last passed over each cell: '1' to '9', then
// 'a' to 'z'; '@' is the start. Walls show as '#', so that they are not
// taken for the second move.
class MoveNumbers final : public MoveEvents {
  public:
    explicit MoveNumbers(const Board& board)
        : columns_(board.columns()),
          marks_(static_cast<std::size_t>(board.rows() * columns_), ' ') {
        mark(board.startCell(), '@');
    }

    // Call it before each swipe is played: the count starts at 0, so the first move would
    // otherwise be marked '0'.
    void nextSwipe() { ++swipe_; }
    // The cell a move leaves keeps its mark, which is why '@' stays until the dot comes back over
    // it. The loop ends only on reaching move.to, so both cells must lie on one straight line.
    void dotMoved(const DotMove& move) override {
        CellIndex step = unitStep(move.from, move.to);
        for (CellIndex cell = move.from + step; cell != move.to; cell = cell + step) {
            mark(cell, number());
        }
        mark(move.to, number());
    }
    void dotPlaced(CellIndex cell) override { mark(cell, number()); }

    char at(int row, int column) const {
        return marks_[static_cast<std::size_t>(row * columns_ + column)];
    }

  private:
    char number() const {
        // Move 9 gives '9', move 10 gives 'a' and move 35 gives 'z'; every later move is marked
        // 'z' too.
        return swipe_ <= 9 ? static_cast<char>('0' + swipe_)
                           : static_cast<char>('a' + std::min(swipe_ - 10, 25));
    }
    void mark(CellIndex cell, char value) {
        marks_[static_cast<std::size_t>(cell.row * columns_ + cell.column)] = value;
    }

    // Must stay declared before marks_, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    int columns_;
    std::string marks_;
    int swipe_ = 0;
};

void printBoards(std::ostream& out, const Board& board, const MoveNumbers& numbers,
                 const MinimalSolutions& minimal) {
    // Each board takes two characters a column and two spaces after it, and the padding makes its
    // heading as wide. With 5 columns that is 12: "map" and 9 spaces, then "solution" and 4.
    out << "map" << std::string(static_cast<std::size_t>(board.columns() * 2 - 1), ' ')
        << "solution" << std::string(static_cast<std::size_t>(board.columns() * 2 - 6), ' ')
        << "on every / some shortest solution\n";
    for (int row = 0; row < board.rows(); ++row) {
        std::string map;
        std::string path;
        std::string used;
        for (int column = 0; column < board.columns(); ++column) {
            // Only the first character of a code is shown, which keeps every cell two characters
            // wide.
            char code = codeText(board.code({row, column})).front();
            char mark = numbers.at(row, column);
            map += code;
            map += ' ';
            // A mark hides the tile below it: a '4' passed by the second move shows as '2', one
            // off the way as '4'.
            path += mark != ' ' ? mark : code == '0' ? '.' : code == '2' ? '#' : code;
            path += ' ';
            auto offset = static_cast<std::size_t>(row * board.columns() + column);
            // Testing solvable first keeps the two tables from being read for a level without a
            // solution. A cell with both flags shows '*', as every is asked before some.
            bool every = minimal.solvable && minimal.onEvery[offset];
            bool some = minimal.solvable && minimal.onSome[offset];
            used += every ? '*' : some ? '+' : '.';
            used += ' ';
        }
        out << map << "  " << path << "  " << used << '\n';
    }
}

}  // namespace

int runShow(std::vector<std::string> arguments, std::ostream& out) {
    ChosenLevel level = takeLevelChoice(arguments);
    rejectArguments("show", arguments);
    const Board& board = level.board;
    SolveResult result = solveLevel(board);
    MinimalSolutions minimal = analyseMinimalSolutions(board);

    MemoryKeyValueStore settings;
    MoveNumbers numbers(board);
    // The player keeps reporting to numbers while it plays, so numbers has to be built before it
    // and outlive it.
    InstantPlayer player(PlayState::start(board), settings, LevelIdentity{}, &numbers);
    for (Direction swipe : result.solution) {
        numbers.nextSwipe();
        player.swipe(swipe);
    }
    out << board.rows() << " x " << board.columns();
    if (!level.identity.categoryName.empty()) {
        out << ", " << level.identity.categoryName << " " << level.identity.levelId;
    }
    out << '\n';
    printBoards(out, board, numbers, minimal);
    // Without proof, finding no solution says only that the search stopped at its bound, so the
    // message adds that.
    if (!result.solvable) {
        out << "no sequence of moves reaches the target"
            << (result.proven ? "" : " within the search's bound") << '\n';
    } else {
        out << result.minMoves << " moves" << (result.proven ? "" : " (not proven fewest)") << ":";
        for (Direction swipe : result.solution) {
            out << ' ' << directionWord(swipe);
        }
        out << '\n';
    }
    // A '+' marks a number as a lower limit: the states when the search was cut short, the
    // shortest solutions when their count has reached kMany.
    out << "states " << result.states << (result.bounded ? "+ (bounded)" : " (explored in full)")
        << ", dead ends " << result.deadEnds << ", shortest solutions " << minimal.count
        << (minimal.count >= MinimalSolutions::kMany ? "+" : "") << ", tiles used \""
        << tileKindsOnPath(board, result.solution) << "\"\n";
    // The cell codes are joined back into a map text, because measureKinds takes a Level and not a
    // Board. That Level is numbered 1 whichever level was chosen.
    std::string map;
    for (CellCode code : board.cells()) {
        map += codeText(code);
    }
    LevelFigures figures = measureLevel(board);
    printFigures(out, figures, measureKinds(Level(1, map, board.rows(), board.columns()), figures));
    return 0;
}

}  // namespace lumidrift
