/*
 * Judges a level in stages, from broken to merely dull, and gathers the findings as short
 * sentences. The format check and the solver come first, and a problem found by either ends the
 * judging there. After that the shortest solutions are analysed for the aims, and the whole graph
 * of positions is measured for the rules. Each check reads the fields of LevelQuality that earlier
 * steps filled, so the order of calls in judgeLevel matters.
 */
#include "tools/levels/LevelQuality.h"

#include <algorithm>
#include <cmath>

#include "data/CatalogueCheck.h"
#include "tools/levels/LevelTable.h"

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
    // Whether the key is needed is found by solving a copy of the map with each key turned to
    // floor. A search that stops at its bound without a solution settles nothing, so that is
    // reported as a problem too.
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

// Two measures are used here. A newly introduced kind needs a tile that lies on every shortest
// solution, while each tile of the other kinds needs only one shortest solution that passes it. A
// kind with several unused tiles is named once.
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
        // The test is made tile by tile: two new tiles that each serve half of the shortest
        // solutions do not count, as neither is on all of them.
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

// The change as a share of the cost before: from 20 to 25 is 0.25, from 20 to 15 is -0.25.
// Infinite costs are handled first, because infinity minus infinity is not a number: two equal
// ones count as no change.
double costChange(double before, double after) {
    if (std::isinf(before) || std::isinf(after)) {
        return before == after ? 0.0 : LevelFigures::kNever;
    }
    return (after - before) / before;
}

}  // namespace

bool sameShortest(const LevelFigures& a, const LevelFigures& b) {
    return a.solvable == b.solvable && a.fewestMoves == b.fewestMoves &&
           a.shortestCount == b.shortestCount && a.shortest == b.shortest;
}

// Each kind present is removed alone, from a fresh copy of the map, so an effect never mixes two
// kinds. The figures passed in must be those of the same level, as they are the baseline.
std::vector<KindEffect> measureKinds(const Level& level, const LevelFigures& figures) {
    std::vector<KindEffect> effects;
    for (char kind : kSpecialKinds) {
        if (level.map.find(kind) == std::string::npos) {
            continue;
        }
        std::string without = level.map;
        std::replace(without.begin(), without.end(), kind, '0');
        KindEffect effect{kind, measureLevel(Board::fromMap(without, level.rows, level.columns)),
                          false, 0.0, false};
        effect.sameShortest = sameShortest(figures, effect.without);
        effect.costChange = costChange(figures.cost, effect.without.cost);
        // Equal shortest solutions are not enough to call a kind idle. With those unchanged, a
        // cost going from 20 to 21 (0.05) does not matter, but one going from 20 to 17 (-0.15)
        // does.
        effect.matters = !effect.sameShortest || std::abs(effect.costChange) >= 0.1;
        effects.push_back(std::move(effect));
    }
    return effects;
}

namespace {

void checkRandomPlay(const Level& level, const CategoryRow& row, LevelQuality& quality) {
    const LevelFigures& figures = quality.figures;
    // The limit on random wins starts at level 6 in category 1 and at level 4 elsewhere. The
    // pattern rule below holds from the first level on.
    int from = row.id == 1 ? 6 : 4;
    if (level.id >= from && figures.randomWin50 > 0.15) {
        quality.rulesBroken.push_back("random swipes win " + shareText(figures.randomWin50) +
                                      " of the time within 50");
    }
    if (figures.periodicWin) {
        quality.rulesBroken.push_back("a swipe pattern of period 1 or 2 wins");
    }
}

// The category's own tiles: circles in The Infinity, keys and locks in The
// Lock.
std::string_view ownKinds(const CategoryRow& row) {
    return row.id == 5 ? "4" : row.id == 3 ? "kl" : "";
}

// Each kind is asked for separately, so category 3 needs both a 'k' and an 'l' that lie on every
// shortest solution. A map without the kind fails as well. Categories with no kinds of their own
// skip the loop.
void checkOwnKinds(const Level& level, const CategoryRow& row, LevelQuality& quality) {
    for (char kind : ownKinds(row)) {
        bool onEvery = false;
        for (std::size_t i = 0; i < level.map.size(); ++i) {
            onEvery = onEvery || (level.map[i] == kind && quality.figures.onEvery[i]);
        }
        if (!onEvery) {
            quality.rulesBroken.push_back(std::string("no '") + kind +
                                          "' on every shortest solution");
        }
    }
}

// Idleness is judged for a kind as a whole, reach for each tile: one unreached tile gets its kind
// named even when others of that kind are reached.
void checkTileRules(const Level& level, LevelQuality& quality) {
    std::string idle;
    std::string unreached;
    for (const KindEffect& effect : quality.kinds) {
        if (!effect.matters) {
            idle.push_back(effect.kind);
        }
    }
    for (std::size_t i = 0; i < level.map.size(); ++i) {
        char kind = level.map[i];
        if (kSpecialKinds.find(kind) != std::string_view::npos && !quality.figures.reached[i] &&
            unreached.find(kind) == std::string::npos) {
            unreached.push_back(kind);
        }
    }
    if (!idle.empty()) {
        quality.rulesBroken.push_back("'" + idle + "' can go without changing the level");
    }
    if (!unreached.empty()) {
        quality.rulesBroken.push_back("some '" + unreached + "' is reached by no play");
    }
}

void checkRules(const Level& level, const CategoryRow& row, LevelQuality& quality) {
    const LevelFigures& figures = quality.figures;
    // The rules below rest on figures of the whole graph, so a partial exploration is reported by
    // itself and nothing more is checked.
    if (!figures.complete || !figures.solvable) {
        quality.rulesBroken.push_back("the positions could not be explored in full");
        return;
    }
    checkRandomPlay(level, row, quality);
    checkTileRules(level, quality);
    checkOwnKinds(level, row, quality);
    // Short levels are exempt: five moves may leave most cells unused, but six moves with a share
    // of 0.40 break the rule.
    if (figures.fewestMoves >= 6 && figures.usedShare < 0.45) {
        quality.rulesBroken.push_back("only " + shareText(figures.usedShare) +
                                      " of the open cells on some shortest solution");
    }
}

}  // namespace

// Pairs are category, then level. judgeLevel does not consult this list, so it fills rulesBroken
// for these levels too.
bool isGivenLevel(int categoryId, int levelId) {
    constexpr std::pair<int, int> kGiven[] = {{1, 1}, {1, 8}, {1, 10}, {1, 13}, {1, 25},
                                              {2, 1}, {2, 3}, {2, 5},  {2, 7},  {3, 1},
                                              {3, 8}, {4, 1}, {5, 1}};
    return std::find(std::begin(kGiven), std::end(kGiven), std::pair{categoryId, levelId}) !=
           std::end(kGiven);
}

char kindIntroducedAt(const CategoryRow& row, int levelId) {
    for (auto [kind, first] : row.firstLevels) {
        if (first == levelId) {
            return kind;
        }
    }
    return '\0';
}

// An early return leaves the later fields at their defaults, so callers should look at problems
// before reading the figures. The format check runs before the board is built from the map.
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
    quality.figures = measureLevel(board);
    quality.kinds = measureKinds(level, quality.figures);
    checkRules(level, row, quality);
    return quality;
}

}  // namespace lumidrift
