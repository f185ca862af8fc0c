#include <algorithm>
#include <iomanip>
#include <ostream>

#include "board/Board.h"
#include "data/CatalogueCheck.h"
#include "engine/LevelSolver.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelChoice.h"

namespace lumidrift {

namespace {

struct LevelReport {
    const Category* category;
    const Level* level;
    SolveResult solve;
    std::vector<std::string> problems;
};

LevelReport checkLevel(const Category& category, const Level& level, const CategoryRow& row) {
    LevelReport report{&category, &level, {}, findLevelProblems(level, row)};
    if (!report.problems.empty()) {
        return report;
    }
    report.solve = solveLevel(Board::fromMap(level.map, level.rows, level.columns));
    if (!report.solve.solvable) {
        report.problems.push_back("no sequence of moves reaches the target");
    } else if (!report.solve.proven) {
        report.problems.push_back("the search reached its bound before it proved the fewest moves");
    }
    if (level.map.find('k') != std::string::npos) {
        std::string keyless = level.map;
        std::replace(keyless.begin(), keyless.end(), 'k', '0');
        if (solveLevel(Board::fromMap(keyless, level.rows, level.columns)).solvable) {
            report.problems.push_back("the target is reached without the key as well");
        }
    }
    if (report.solve.metEndlessChain) {
        report.problems.push_back("some swipe sets off a chain of moves that never ends");
    }
    return report;
}

void printRow(std::ostream& out, const LevelReport& report) {
    const Level& level = *report.level;
    Board board = Board::fromMap(level.map, level.rows, level.columns);
    std::string size = std::to_string(level.rows) + "x" + std::to_string(level.columns);
    bool solved = report.solve.solvable;
    std::string states = std::to_string(report.solve.states) + (report.solve.bounded ? "+" : "");
    out << std::left << std::setw(10) << report.category->id << std::setw(7) << level.id
        << std::setw(7) << size << std::setw(10)
        << (solved ? std::to_string(report.solve.minMoves) : "-") << std::setw(9) << states
        << std::setw(10) << report.solve.deadEnds << std::setw(6)
        << (report.solve.bounded ? "no" : "yes") << std::setw(10)
        << (solved ? tileKindsOnPath(board, report.solve.solution) : "");
    if (report.problems.empty()) {
        out << "ok";
    } else {
        out << "FAIL:";
        for (const std::string& problem : report.problems) {
            out << ' ' << problem << ';';
        }
    }
    out << '\n';
}

}  // namespace

int runVerify(const std::vector<std::string>& arguments, std::ostream& out) {
    rejectArguments("verify", arguments);
    AllLevel catalogue;
    catalogue.loadData();
    int failures = 0;
    for (const std::string& problem : findCatalogueProblems(catalogue)) {
        out << "FAIL: " << problem << '\n';
        ++failures;
    }

    out << std::left << std::setw(10) << "category" << std::setw(7) << "level" << std::setw(7)
        << "size" << std::setw(10) << "minMoves" << std::setw(9) << "states" << std::setw(10)
        << "deadEnds" << std::setw(6) << "full" << std::setw(10) << "tiles"
        << "result\n";
    std::size_t checked = 0;
    for (const Category* category : catalogue.categories) {
        const CategoryRow* row = findCategoryRow(category->id);
        for (const Level* level : category->levels) {
            if (row == nullptr) {
                continue;
            }
            LevelReport report = checkLevel(*category, *level, *row);
            printRow(out, report);
            failures += report.problems.empty() ? 0 : 1;
            ++checked;
        }
    }
    out << checked << " levels checked, " << failures << " failed; "
        << countMissingLevels(catalogue)
        << " levels of the category table are not in the catalogue yet\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace lumidrift
