#include "tools/levels/LevelQuality.h"

#include <algorithm>

#include "data/CatalogueCheck.h"

namespace lumidrift {

namespace {

void checkSolvable(const Level& level, LevelQuality& quality) {
    const SolveResult& solve = quality.solve;
    if (!solve.solvable) {
        quality.problems.push_back("no sequence of moves reaches the target");
    } else if (!solve.proven) {
        quality.problems.push_back(
            "the search reached its bound before it proved the fewest moves");
    }
    if (solve.metEndlessChain) {
        quality.problems.push_back("some swipe sets off a chain of moves that never ends");
    }
    if (level.map.find('k') != std::string::npos) {
        std::string keyless = level.map;
        std::replace(keyless.begin(), keyless.end(), 'k', '0');
        SolveResult without = solveFewestMoves(Board::fromMap(keyless, level.rows, level.columns));
        if (without.solvable) {
            quality.problems.push_back("the target is reached without the key as well");
        } else if (!without.proven) {
            quality.problems.push_back(
                "the search reached its bound before it could tell "
                "whether the key is needed");
        }
    }
}

// The first level of a category may be a walk to the target; from the fourth
// on a wrong turn should wait somewhere.
void checkFigures(const Level& level, LevelQuality& quality) {
    if (level.id > 1 && quality.solve.minMoves < 3) {
        quality.misses.push_back("fewer than 3 moves");
    }
    if (level.id > 3 && quality.solve.deadEnds == 0) {
        quality.misses.push_back("no dead end");
    }
}

// A stuck tile is a trap: a dot that stops on it only gets off backwards,
// so no solution ever uses one. Locks open and close together and may stand
// as a fence with one way through: one of them on a solution is enough.
bool mustEachBeUsed(char kind) {
    return kind != '5' && kind != 'l' && kSpecialKinds.find(kind) != std::string_view::npos;
}

void checkTiles(const Level& level, const CategoryRow& row, LevelQuality& quality) {
    const MinimalSolutions& minimal = quality.minimal;
    if (!minimal.solvable) {
        return;
    }
    char introduced = kindIntroducedAt(row, level.id);
    bool introducedUsed = false;
    bool lockUsed = false;
    std::string unused;
    for (std::size_t i = 0; i < level.map.size(); ++i) {
        char kind = level.map[i];
        introducedUsed = introducedUsed || (kind == introduced && minimal.onEvery[i]);
        lockUsed = lockUsed || (kind == 'l' && minimal.onSome[i]);
        if (mustEachBeUsed(kind) && !minimal.onSome[i] && unused.find(kind) == std::string::npos) {
            unused.push_back(kind);
        }
    }
    if (!lockUsed && level.map.find('l') != std::string::npos) {
        unused.push_back('l');
    }
    if (introduced != '\0' && introduced != '5' && !introducedUsed) {
        quality.misses.push_back(std::string("not every shortest solution uses the new '") +
                                 introduced + "'");
    }
    if (!unused.empty()) {
        quality.misses.push_back("'" + unused + "' on no shortest solution");
    }
}

}  // namespace

char kindIntroducedAt(const CategoryRow& row, int levelId) {
    for (auto [kind, first] : row.firstLevels) {
        if (first == levelId) {
            return kind;
        }
    }
    return '\0';
}

LevelQuality judgeLevel(const Level& level, const CategoryRow& row) {
    LevelQuality quality;
    quality.problems = findLevelProblems(level, row);
    if (!quality.problems.empty()) {
        return quality;
    }
    Board board = Board::fromMap(level.map, level.rows, level.columns);
    quality.solve = solveLevel(board);
    checkSolvable(level, quality);
    if (!quality.problems.empty()) {
        return quality;
    }
    quality.minimal = analyseMinimalSolutions(board);
    checkFigures(level, quality);
    checkTiles(level, row, quality);
    return quality;
}

}  // namespace lumidrift
