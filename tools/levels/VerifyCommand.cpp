#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iomanip>
#include <numeric>
#include <ostream>
#include <semaphore>
#include <thread>

#include "board/Board.h"
#include "data/CatalogueCheck.h"
#include "engine/LevelSolver.h"
#include "tools/levels/CatalogueRules.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelChoice.h"
#include "tools/levels/LevelQuality.h"
#include "tools/levels/LevelTable.h"

namespace lumidrift {

namespace {

void printHeader(std::ostream& out) {
    out << std::left << std::setw(10) << "category" << std::setw(7) << "level" << std::setw(7)
        << "size" << std::setw(10) << "minMoves" << std::setw(11) << "solutions" << std::setw(11)
        << "positions" << std::setw(10) << "deadEnds" << std::setw(8) << "win50%" << std::setw(9)
        << "cost" << std::setw(6) << "trap" << std::setw(8) << "used%" << std::setw(10) << "tiles"
        << "result\n";
}

void printList(std::ostream& out, const char* head, const std::vector<std::string>& items) {
    out << head;
    for (const std::string& item : items) {
        out << ' ' << item << ';';
    }
}

void printFigureColumns(std::ostream& out, const LevelFigures& figures) {
    std::string solutions = std::to_string(figures.shortestCount) +
                            (figures.shortestCount >= LevelFigures::kMany ? "+" : "");
    std::string positions = std::to_string(figures.positions) + (figures.complete ? "" : "+");
    out << std::setw(11) << solutions << std::setw(11) << positions << std::setw(10)
        << figures.deadEnds << std::setw(8) << percentText(figures.randomWin50) << std::setw(9)
        << costText(figures.cost) << std::setw(6) << figures.trapDepth << std::setw(8)
        << percentText(figures.usedShare);
}

// A designed level fails on a rule it breaks; a given one only reports it.
void printResult(std::ostream& out, const LevelQuality& quality,
                 const std::vector<std::string>& rulesBroken, bool given) {
    std::vector<std::string> failures = quality.problems;
    if (!given) {
        failures.insert(failures.end(), rulesBroken.begin(), rulesBroken.end());
    }
    if (failures.empty()) {
        out << "ok";
    } else {
        printList(out, "FAIL:", failures);
    }
    if (!quality.misses.empty()) {
        printList(out,
                  quality.problems.empty() ? " (aims missed:" : " aims missed:", quality.misses);
        out << (quality.problems.empty() ? ")" : "");
    }
    if (given && !rulesBroken.empty()) {
        printList(out, " rules not met:", rulesBroken);
    }
}

void printRow(std::ostream& out, const Category& category, const Level& level,
              const LevelQuality& quality, const std::vector<std::string>& rulesBroken) {
    const SolveResult& solve = quality.solve;
    std::string size = std::to_string(level.rows) + "x" + std::to_string(level.columns);
    bool solved = solve.solvable;
    std::string tiles;
    if (solved) {
        tiles =
            tileKindsOnPath(Board::fromMap(level.map, level.rows, level.columns), solve.solution);
    }
    out << std::left << std::setw(10) << category.id << std::setw(7) << level.id << std::setw(7)
        << size << std::setw(10) << (solved ? std::to_string(solve.minMoves) : "-");
    printFigureColumns(out, quality.figures);
    out << std::setw(10) << tiles;
    printResult(out, quality, rulesBroken, isGivenLevel(category.id, level.id));
    out << '\n';
}

struct Entry {
    const Category* category;
    const Level* level;
    const CategoryRow* row;
    LevelQuality quality;
};

// A level whose positions run past the probe's bound builds the large
// tables: its solver goes on to eight times the full bound, and its figures
// search the whole graph. The probe costs a small level a second solve of a
// millisecond or less.
bool buildsLargeTables(const Level& level, const CategoryRow& row) {
    constexpr SolveBound kProbe{500, std::size_t{1} << 17};
    return findLevelProblems(level, row).empty() &&
           solveLevel(Board::fromMap(level.map, level.rows, level.columns), kProbe).bounded;
}

// Large tables are built by at most this many workers at once, and given back
// to the system when their level is done, so that verify's memory stays
// within twice one solve's whatever the number of workers (each takes up to
// 12 MB over the program's own 11); the small levels fill the other workers
// meanwhile.
constexpr std::ptrdiff_t kLargeAtOnce = 2;

// Blocks of the tables' size are mapped for themselves and unmapped when
// freed. The allocator would otherwise raise these thresholds after the first
// large table is freed and keep the next ones in the heap of the worker that
// built them, where no other worker reuses them.
void giveLargeBlocksBack() {
    constexpr int kLargeBlock = 128 << 10;
    ::mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    ::mallopt(M_TRIM_THRESHOLD, kLargeBlock);
}

// Runs job(0) to job(count - 1) side by side, one worker per core.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            job(i);
        }
    };
    unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> pool;
    for (unsigned i = 1; i < workers; ++i) {
        pool.emplace_back(work);
    }
    work();
}

// The levels are judged side by side and reported in catalogue order. The
// large ones go first, since they take longest and only a few may run at
// once.
void judgeAll(std::vector<Entry>& entries) {
    giveLargeBlocksBack();
    std::vector<char> large(entries.size());
    inParallel(entries.size(), [&](std::size_t i) {
        large[i] = buildsLargeTables(*entries[i].level, *entries[i].row);
    });
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return large[i]; });
    std::counting_semaphore<kLargeAtOnce> largeSlots(kLargeAtOnce);
    inParallel(order.size(), [&](std::size_t n) {
        std::size_t i = order[n];
        if (large[i]) {
            largeSlots.acquire();
        }
        entries[i].quality = judgeLevel(*entries[i].level, *entries[i].row);
        if (large[i]) {
            largeSlots.release();
        }
    });
}

double median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// How the fewest moves rise through each category: the median of its first
// third of levels against that of its last third.
void printRise(std::ostream& out, const std::vector<Entry>& entries) {
    std::vector<std::pair<const Category*, std::vector<int>>> moves;
    for (const Entry& entry : entries) {
        if (moves.empty() || moves.back().first != entry.category) {
            moves.emplace_back(entry.category, std::vector<int>{});
        }
        moves.back().second.push_back(entry.quality.solve.minMoves);
    }
    for (const auto& [category, all] : moves) {
        auto third = static_cast<std::ptrdiff_t>(all.size() / 3);
        if (third == 0) {
            continue;
        }
        out << category->name << ": fewest moves, median of the first third "
            << median({all.begin(), all.begin() + third}) << ", of the last third "
            << median({all.end() - third, all.end()}) << '\n';
    }
}

// Returns the number of categories that break a rule.
int printCostRise(std::ostream& out, const AllLevel& catalogue,
                  const std::vector<CategoryRise>& rises) {
    int failing = 0;
    for (const CategoryRise& rise : rises) {
        const Category* category =
            catalogue.categories[static_cast<std::size_t>(rise.category - 1)];
        out << category->name << ": cost, median " << costText(rise.medianCost)
            << ", largest neighbour ratio " << costText(rise.largestRatio) << " (level "
            << rise.largestRatioLevel << "), rank correlation with the level number "
            << correlationText(rise.rankCorrelation) << '\n';
        if (!rise.rulesBroken.empty()) {
            printList(out, ("FAIL: " + std::string(category->name) + ":").c_str(),
                      rise.rulesBroken);
            out << '\n';
            ++failing;
        }
    }
    return failing;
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
    std::vector<Entry> entries;
    for (const Category* category : catalogue.categories) {
        if (const CategoryRow* row = findCategoryRow(category->id)) {
            for (const Level* level : category->levels) {
                entries.push_back({category, level, row, {}});
            }
        }
    }
    judgeAll(entries);
    std::vector<RatedLevel> rated;
    for (const Entry& entry : entries) {
        rated.push_back(
            {entry.category->id, entry.level->id, &entry.quality, entry.quality.rulesBroken});
    }
    std::vector<CategoryRise> rises = checkCatalogueRules(rated);
    printHeader(out);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        printRow(out, *entry.category, *entry.level, entry.quality, rated[i].rulesBroken);
        bool given = isGivenLevel(entry.category->id, entry.level->id);
        bool fails = !entry.quality.problems.empty() || (!given && !rated[i].rulesBroken.empty());
        failures += fails ? 1 : 0;
    }
    printRise(out, entries);
    failures += printCostRise(out, catalogue, rises);
    out << entries.size() << " levels checked, " << failures << " failed; "
        << countMissingLevels(catalogue)
        << " levels of the category table are not in the catalogue yet\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace lumidrift
