#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "data/AllLevel.h"
#include "engine/LevelFigures.h"
#include "tools/levels/Commands.h"
#include "tools/levels/CompactJson.h"
#include "tools/levels/LevelChoice.h"
#include "tools/levels/LevelQuality.h"
#include "tools/levels/MapGenerator.h"
#include "util/CommandLine.h"
#include "util/UsageError.h"

namespace lumidrift {

namespace {

struct Request {
    const CategoryRow* row;
    int level;
    std::uint32_t seed;
    int count = 300;
    int keep = 5;
    int fewestMoves = 0;
    int mostMoves = 1000;
    // The cost to aim at; 0 asks for the one between the neighbours'.
    double cost = 0.0;
};

// What the rest of the catalogue asks of a new map: no map and no shortest
// solution of 5 moves or more that another level has, the kinds this level
// brings into its category, and no kind before the level that brings it in.
struct Context {
    std::set<std::string> maps;
    std::set<std::vector<Direction>> solutions;
    MapPlan plan;
    double wantedCost = 0.0;
};

// Enough for the boards of the catalogue with room to spare; a map that needs
// more is no puzzle a player would enjoy.
constexpr SolveBound kQuickLook{50000, std::size_t{32} << 20};

struct Candidate {
    std::uint32_t seed;
    std::string map;
    LevelQuality quality;
    double score;
};

long wholeOption(const std::string& name, const std::optional<std::string>& text, long least) {
    if (!text) {
        throw UsageError("generate needs --" + name);
    }
    std::optional<long> value = parseWhole<long>(*text);
    if (!value || *value < least || *value > UINT32_MAX) {
        throw UsageError("--" + name + " wants a whole number of at least " +
                         std::to_string(least) + ", not '" + *text + "'");
    }
    return *value;
}

Request parseRequest(std::vector<std::string>& arguments) {
    Request request{};
    int category = static_cast<int>(wholeOption("category", takeOption(arguments, "category"), 1));
    request.row = findCategoryRow(category);
    if (request.row == nullptr) {
        throw UsageError("there is no category " + std::to_string(category));
    }
    request.level = static_cast<int>(wholeOption("level", takeOption(arguments, "level"), 1));
    if (!request.row->sizeOf(request.level)) {
        throw UsageError("category " + std::to_string(category) + " has no level " +
                         std::to_string(request.level));
    }
    request.seed =
        static_cast<std::uint32_t>(wholeOption("seed", takeOption(arguments, "seed"), 0));
    if (auto count = takeOption(arguments, "count")) {
        request.count = static_cast<int>(wholeOption("count", count, 1));
    }
    if (auto keep = takeOption(arguments, "keep")) {
        request.keep = static_cast<int>(wholeOption("keep", keep, 1));
    }
    if (auto moves = takeOption(arguments, "moves")) {
        auto colon = moves->find(':');
        request.fewestMoves = static_cast<int>(wholeOption("moves", moves->substr(0, colon), 1));
        request.mostMoves =
            colon == std::string::npos
                ? request.fewestMoves
                : static_cast<int>(wholeOption("moves", moves->substr(colon + 1), 1));
    }
    if (auto cost = takeOption(arguments, "cost")) {
        request.cost = static_cast<double>(wholeOption("cost", cost, 1));
    }
    rejectArguments("generate", arguments);
    return request;
}

// The moves a level should take: rising through its category, from a short
// second level to a long last one.
double targetMoves(const CategoryRow& row, int level) {
    const double ranges[][2] = {{3, 10}, {4, 12}, {6, 14}, {10, 18}, {5, 15}};
    const auto& range = ranges[std::clamp(row.id, 1, 5) - 1];
    double progress = row.levelCount > 1 ? (level - 1.0) / (row.levelCount - 1.0) : 0.0;
    return range[0] + (range[1] - range[0]) * progress;
}

// The cost a level's place asks for: between the levels on either side of
// it, on a ratio scale; at a category's end, a step beyond its neighbour.
double targetCost(const Request& request) {
    AllLevel catalogue;
    catalogue.loadData();
    const Category* category = catalogue.categories[static_cast<std::size_t>(request.row->id - 1)];
    auto costAt = [&](int id) {
        if (id < 1 || id > static_cast<int>(category->levels.size())) {
            return LevelFigures::kNever;
        }
        const Level& level = *category->levels[static_cast<std::size_t>(id - 1)];
        return measureLevel(Board::fromMap(level.map, level.rows, level.columns)).cost;
    };
    double before = costAt(request.level - 1);
    double after = costAt(request.level + 1);
    constexpr double kStep = 1.4;
    if (std::isinf(before) && std::isinf(after)) {
        return 10.0;
    }
    if (std::isinf(after)) {
        return before * kStep;
    }
    if (std::isinf(before)) {
        return after / kStep;
    }
    return std::sqrt(before * after);
}

// Near the cost the level's place asks for, then near the moves wanted.
double scoreOf(const Request& request, const LevelQuality& quality, double wantedCost) {
    const LevelFigures& figures = quality.figures;
    return 10.0 - 4.0 * std::abs(std::log(figures.cost / wantedCost)) -
           0.5 * std::abs(figures.fewestMoves - targetMoves(*request.row, request.level));
}

// Turns to floor every wall or tile whose removal changes neither the
// shortest solutions nor the cost by a tenth: what is left is what makes
// the level. Teleports go in pairs and stay.
std::string pruned(std::string map, BoardSize size) {
    LevelFigures figures = measureLevel(Board::fromMap(map, size.rows, size.columns));
    for (std::size_t i = 0; i < map.size(); ++i) {
        char kind = map[i];
        if (kind == '0' || kind == '1' || kind == 't') {
            continue;
        }
        map[i] = '0';
        LevelFigures without = measureLevel(Board::fromMap(map, size.rows, size.columns));
        if (without.complete && sameShortest(figures, without) &&
            std::abs(without.cost - figures.cost) < 0.1 * figures.cost) {
            figures = std::move(without);
        } else {
            map[i] = kind;
        }
    }
    // Floor no play ever reaches becomes wall: that changes nothing, and the
    // board then shows only where the dot can go.
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == '0' && !figures.reached[i]) {
            map[i] = '2';
        }
    }
    return map;
}

bool holds(const std::string& map, char kind) {
    return map.find(kind) != std::string::npos;
}

Context contextOf(const Request& request) {
    AllLevel catalogue;
    catalogue.loadData();
    Context context;
    std::string seen;
    std::string here;
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            bool same = category->id == request.row->id;
            if (same && level->id == request.level) {
                here = level->map;
                continue;
            }
            context.maps.insert(level->map);
            if (same && level->id < request.level) {
                seen += level->map;
            }
            LevelFigures figures =
                measureLevel(Board::fromMap(level->map, level->rows, level->columns));
            for (auto& solution : figures.shortest) {
                if (solution.size() >= 5) {
                    context.solutions.insert(std::move(solution));
                }
            }
        }
    }
    int runs = static_cast<int>(std::lround(targetMoves(*request.row, request.level)));
    // The Infinity is about circles: its ways cross their own trail. The
    // Massive's big boards want more walls to go wrong at.
    context.plan = {request.row,
                    request.level,
                    "",
                    "",
                    runs,
                    request.row->id == 5 ? 2 : 0,
                    request.row->id == 4 ? 6 : 12};
    for (char kind : allowedSpecials(*request.row, request.level)) {
        if (holds(seen, kind) || holds(here, kind)) {
            context.plan.kinds.push_back(kind);
        }
        if (!holds(seen, kind) && holds(here, kind)) {
            context.plan.required.push_back(kind);
        }
    }
    context.wantedCost = request.cost > 0.0 ? request.cost : targetCost(request);
    return context;
}

bool repeatsAnother(const Context& context, const LevelFigures& figures) {
    return std::any_of(figures.shortest.begin(), figures.shortest.end(),
                       [&](const auto& solution) { return context.solutions.contains(solution); });
}

std::optional<Candidate> tryCandidate(const Request& request, std::uint32_t seed,
                                      Context& context) {
    BoardSize size = *request.row->sizeOf(request.level);
    std::string map = pruned(generateMap(context.plan, seed), size);
    bool missesKind = std::any_of(context.plan.required.begin(), context.plan.required.end(),
                                  [&](char kind) { return !holds(map, kind); });
    if (missesKind || !context.maps.insert(map).second) {
        return std::nullopt;
    }
    // The quick look first: most maps fail on their shortest solutions.
    MinimalSolutions minimal =
        analyseMinimalSolutions(Board::fromMap(map, size.rows, size.columns), kQuickLook);
    if (!minimal.proven || !minimal.solvable || minimal.minMoves < request.fewestMoves ||
        minimal.minMoves > request.mostMoves) {
        return std::nullopt;
    }
    LevelQuality quality =
        judgeLevel(Level(request.level, map, size.rows, size.columns), *request.row);
    if (!quality.problems.empty() || !quality.misses.empty() || !quality.rulesBroken.empty() ||
        repeatsAnother(context, quality.figures)) {
        return std::nullopt;
    }
    double score = scoreOf(request, quality, context.wantedCost);
    return Candidate{seed, std::move(map), std::move(quality), score};
}

nlohmann::ordered_json describe(const Request& request, const Candidate& candidate) {
    BoardSize size = *request.row->sizeOf(request.level);
    const SolveResult& solve = candidate.quality.solve;
    const LevelFigures& figures = candidate.quality.figures;
    nlohmann::ordered_json line;
    line["seed"] = candidate.seed;
    line["score"] = std::round(candidate.score * 10.0) / 10.0;
    line["minMoves"] = figures.fewestMoves;
    line["states"] = figures.positions;
    line["explored"] = figures.complete;
    line["deadEnds"] = figures.deadEnds;
    line["solutions"] = figures.shortestCount;
    line["cost"] = std::round(figures.cost * 10.0) / 10.0;
    line["tileKinds"] =
        tileKindsOnPath(Board::fromMap(candidate.map, size.rows, size.columns), solve.solution);
    line["line"] = std::to_string(request.row->id) + ":" + std::to_string(request.level) + " " +
                   std::to_string(size.rows) + "x" + std::to_string(size.columns) + " " +
                   candidate.map + " seed " + std::to_string(candidate.seed);
    return line;
}

}  // namespace

int runGenerate(std::vector<std::string> arguments, std::ostream& out) {
    Request request = parseRequest(arguments);
    Context context = contextOf(request);
    std::vector<Candidate> best;
    for (int i = 0; i < request.count; ++i) {
        auto seed = static_cast<std::uint32_t>(request.seed + static_cast<std::uint32_t>(i));
        if (auto candidate = tryCandidate(request, seed, context)) {
            best.push_back(std::move(*candidate));
        }
    }
    std::stable_sort(best.begin(), best.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    best.resize(std::min(best.size(), static_cast<std::size_t>(request.keep)));
    for (const Candidate& candidate : best) {
        out << compactJson(describe(request, candidate)) << '\n';
    }
    return 0;
}

}  // namespace lumidrift
