#include "benchmarks/feel/WinsScript.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "data/AllLevel.h"
#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/LevelSolver.h"
#include "play/MoveTiming.h"

namespace lumidrift::feel {
namespace {

// Margins over the game's own timings, so that no key comes while the
// screen would still refuse it: a refused key would lose the level's plan.
// A swipe is accepted again when the last move it set off has ended; each
// move's animation may end up to a frame late.
constexpr double kIntroSeconds = 2.4;  // a level's fade and intro
constexpr double kSwipeMargin = 0.25;  // past the end of a swipe's moves
constexpr double kMoveMargin = 0.05;   // for each move of a chain
constexpr double kPopupSeconds = 1.0;  // the win popup up and scaled in
constexpr double kShareSeconds = 2.0;  // the share written and the popup back
// The middle of the win popup's second button, "Share", in a 640 x 1136
// frame (the benchmark's), as a dump of the popup places it.
constexpr const char* kShareTap = "tap 220 667";

// How long the dot takes for every move one swipe sets off, chains included.
class ChainTime final : public MoveEvents {
  public:
    void dotMoved(const DotMove& move) override {
        int cells =
            std::abs(move.to.row - move.from.row) + std::abs(move.to.column - move.from.column);
        seconds += moveSeconds(cells);
        ++moves;
    }
    double seconds = 0;
    int moves = 0;
};

void addLine(std::string& text, double time, const std::string& event) {
    char line[128];
    std::snprintf(line, sizeof line, "%.3f %s\n", time, event.c_str());
    text += line;
}

// Plays one level's solution into the script from the given time; returns
// the time its win popup is ready for the next tap or key, and notes when
// the win comes.
double playLevel(const Category& category, const Level& level, double time, WinsScript& script) {
    Board board = Board::fromMap(level.map, level.rows, level.columns);
    SolveResult solved = solveLevel(board);
    if (!solved.solvable) {
        throw std::runtime_error("level " + std::to_string(level.id) + " of " + category.name +
                                 " has no solution");
    }
    MemoryKeyValueStore settings;
    ChainTime chain;
    InstantPlayer player(PlayState::start(board), settings, LevelIdentity{category.name, level.id},
                         &chain);
    double wonAt = time;
    for (Direction direction : solved.solution) {
        chain = ChainTime();
        player.swipe(direction);
        addLine(script.text, time, "key " + std::string(directionWord(direction)));
        wonAt = time + chain.seconds;
        time += chain.seconds + chain.moves * kMoveMargin + kSwipeMargin;
    }
    script.wins.push_back(wonAt);
    return time + kPopupSeconds - kSwipeMargin;
}

}  // namespace

WinsScript winsScript(int wins) {
    AllLevel catalogue;
    catalogue.loadData();
    const Category& category = *catalogue.categories.at(0);
    if (static_cast<int>(category.levels.size()) < wins) {
        throw std::runtime_error(category.name + " has fewer levels than " + std::to_string(wins));
    }
    WinsScript script;
    script.categoryId = category.id;
    script.categoryName = category.name;
    double time = kIntroSeconds;
    script.firstSwipe = time;
    for (int won = 0; won < wins; ++won) {
        const Level& level = *category.levels[static_cast<std::size_t>(won)];
        time = playLevel(category, level, time, script);
        script.lastLevelId = level.id;
        if (won + 1 < wins) {
            addLine(script.text, time, "key return");
            time += kIntroSeconds;
        }
    }
    script.share = time;
    addLine(script.text, time, kShareTap);
    script.quit = time + kShareSeconds;
    addLine(script.text, script.quit, "quit");
    return script;
}

bool holdsSharedPicture(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("lumidrift-") && entry.path().extension() == ".png") {
            return true;
        }
    }
    return false;
}

}  // namespace lumidrift::feel
