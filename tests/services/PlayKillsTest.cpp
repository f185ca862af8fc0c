// The real program killed from outside at random moments while it plays,
// wins, takes a move back, takes the daily bonus and watches the ad, or wins
// level after level: the settings file must always parse, hold each key at
// a value the events in flight give it, and never lose progress; a round
// that ends by itself leaves the last state. LUMIDRIFT_KILLS sets how many
// kills (100 by default), LUMIDRIFT_KILL_SEED the seed of their moments.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"
#include "tests/services/ChildRun.h"
#include "tests/services/PlayRounds.h"

namespace lumidrift::kills {
namespace {

using namespace std::chrono_literals;

long fromEnvironment(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : otherwise;
}

void writeScript(const std::filesystem::path& folder, const std::string& script) {
    std::ofstream(folder / "round.txt") << script;
}

lumi::Vec2 placeOf(const nlohmann::json* node, const char* what) {
    if (node == nullptr) {
        ADD_FAILURE() << "the play screen shows no " << what;
        return {};
    }
    return testing::middleOf(*node);
}

// Where the "+" button and the ad's Close are, from two looks at level 1.
Places lookForPlaces() {
    TempFolder folder;
    std::vector<std::string> args = {"--headless", "--frame",       frameSize,   "--data-dir",
                                     "data",       "--script",      "round.txt", "--seed",
                                     "7",          "--start-level", "1:1"};
    writeScript(folder.path(), "2.5 dump look.json\n2.6 quit\n");
    testing::runProgram(LUMIDRIFT_PROGRAM, args, folder.path());
    Places places;
    nlohmann::json play = testing::readDump(folder.path() / "look.json");
    places.buyUndo = placeOf(testing::findNamed(play, "button_buy_undo"), "\"+\" button");
    std::ostringstream showAd;
    showAd << "2.5 tap " << places.buyUndo.x << ' ' << places.buyUndo.y
           << "\n3.0 key return\n3.5 dump look.json\n3.6 quit\n";
    writeScript(folder.path(), showAd.str());
    testing::runProgram(LUMIDRIFT_PROGRAM, args, folder.path());
    nlohmann::json ad = testing::readDump(folder.path() / "look.json");
    places.closeAd = placeOf(testing::findWith(ad, "title", "Close"), "ad with a Close button");
    return places;
}

// Where a round is killed: once its script has dumped this mark, after this
// much busy work.
struct Moment {
    int mark = 0;
    long spin = 0;
};

enum class Waited { ForTheMark, ToTheEnd, TooLong };

// Sleeps until the mark is on disk (mark 0 is the launch itself), or the
// program has ended and been reaped.
Waited waitForMark(pid_t child, const std::filesystem::path& marks, int mark, int watch) {
    std::filesystem::path file = marks / (std::to_string(mark) + ".json");
    auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (mark > 0 && !std::filesystem::exists(file)) {
        pollfd changes{watch, POLLIN, 0};
        if (::poll(&changes, 1, 20) > 0) {
            char events[4096];
            [[maybe_unused]] ssize_t drained = ::read(watch, events, sizeof events);
        }
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            return Waited::ToTheEnd;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            return Waited::TooLong;
        }
    }
    return Waited::ForTheMark;
}

int highestMarkOnDisk(const std::filesystem::path& marks, int lastMark) {
    int reached = 0;
    while (reached < lastMark &&
           std::filesystem::exists(marks / (std::to_string(reached + 1) + ".json"))) {
        ++reached;
    }
    return reached;
}

struct Outcome {
    bool killed = false;  // else it had ended by itself
    int reached = 0;      // the highest mark on disk
};

// Runs the round and kills it at the moment, unless it ends before.
Outcome killDuring(const Round& round, const std::filesystem::path& folder, Moment moment) {
    std::filesystem::path marks = folder / "marks";
    std::filesystem::remove_all(marks);
    std::filesystem::create_directory(marks);
    writeScript(folder, round.script);
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, marks.c_str(), IN_MOVED_TO);
    pid_t child = testing::startProgram(LUMIDRIFT_PROGRAM, round.args, folder);
    Outcome outcome;
    switch (waitForMark(child, marks, moment.mark, watch)) {
        case Waited::ForTheMark:
            outcome.killed = killAfterBusyWork(child, moment.spin);
            break;
        case Waited::ToTheEnd:
            break;
        case Waited::TooLong:
            ADD_FAILURE() << "the program did not reach mark " << moment.mark << " in 30 s";
            killAfterBusyWork(child, 0);
            break;
    }
    ::close(watch);
    outcome.reached = highestMarkOnDisk(marks, round.lastMark());
    return outcome;
}

std::string describe(const std::vector<Settings>& states) {
    std::string text;
    for (const Settings& state : states) {
        text += "\n  " + state.dump();
    }
    return text;
}

Settings valueIn(const Settings& settings, const std::string& key) {
    return settings.contains(key) ? settings[key] : Settings();
}

// Each key of the file holds a value one of the states gives it.
void expectEveryKeyFromAState(const Settings& file, const std::vector<Settings>& states) {
    Settings keys = file;
    for (const Settings& state : states) {
        keys.update(state);
    }
    for (const auto& [key, ignored] : keys.items()) {
        bool given = false;
        for (const Settings& state : states) {
            given = given || valueIn(state, key) == valueIn(file, key);
        }
        EXPECT_TRUE(given) << key << " is " << valueIn(file, key).dump()
                           << ", which none of these gives it:" << describe(states);
    }
}

struct Checks {
    bool eventsWhole = false;  // an event's keys change together
    bool bursts = false;       // rounds of wins in quick succession only
};

class Kills {
  public:
    Kills(long seed, Checks checks) : moments_(seed), checks_(checks) {}

    void run(long kills) {
        Places places = lookForPlaces();
        ASSERT_FALSE(::testing::Test::HasFailure());
        while (kills_ < kills && !::testing::Test::HasFailure()) {
            playChain(places, kills);
        }
    }

  private:
    // A fresh data folder, played from its first launch until the last
    // level the rounds know is solved.
    void playChain(const Places& places, long kills) {
        TempFolder folder;
        Settings held = Settings::object();
        std::chrono::year_month_day day = std::chrono::year(2027) / 1 / 1;
        bool titleFirst = true;
        while (kills_ < kills && progressOf(held) < levelsPlayed &&
               !::testing::Test::HasFailure()) {
            if (checks_.bursts) {
                held = killAndCheck(burstRound(progressOf(held) + 1), folder.path(), held);
                continue;
            }
            bool title = titleFirst || std::bernoulli_distribution(0.35)(moments_);
            titleFirst = false;
            if (title) {
                day = std::chrono::sys_days(day) + std::chrono::days(1);
            }
            Round round =
                title ? dayRound(day, held) : levelRound(progressOf(held) + 1, held, places);
            held = killAndCheck(round, folder.path(), held);
        }
    }

    Moment pickMoment(const Round& round) {
        Moment moment;
        moment.mark = std::uniform_int_distribution<int>(0, round.lastMark())(moments_);
        // From a tenth of a microsecond to some tens of milliseconds, as
        // often near the mark as far from it.
        double scale = std::uniform_real_distribution<double>(0, std::log(3e7))(moments_);
        moment.spin = static_cast<long>(std::exp(scale));
        return moment;
    }

    Settings killAndCheck(const Round& round, const std::filesystem::path& folder,
                          const Settings& held) {
        Moment moment = pickMoment(round);
        auto [killed, reached] = killDuring(round, folder, moment);
        kills_ += killed ? 1 : 0;
        std::filesystem::path file = folder / "data" / "settings.json";
        SCOPED_TRACE("round " + std::to_string(++rounds_) + ", " + round.name + ", " +
                     (killed ? "killed" : "ended by itself") + " after mark " +
                     std::to_string(moment.mark) + " and " + std::to_string(moment.spin) +
                     " spins, with mark " + std::to_string(reached) + " on disk, started from " +
                     held.dump());
        if (!std::filesystem::exists(file)) {
            EXPECT_TRUE(held.empty()) << "the settings file is gone";
            return held;
        }
        std::string text = readFile(file);
        Settings now = Settings::parse(text, nullptr, false);
        if (!now.is_object()) {
            ADD_FAILURE() << "the settings file does not parse: " << text;
            return held;
        }
        std::vector<Settings> states = statesWhileInFlight(round, held, reached);
        if (!killed) {
            // The quit waited for the writer.
            states.erase(states.begin(), states.end() - 1);
        }
        expectEveryKeyFromAState(withoutDefaults(now), states);
        EXPECT_GE(progressOf(now), progressOf(held)) << "progress went back";
        if (checks_.eventsWhole) {
            bool whole =
                std::find(states.begin(), states.end(), withoutDefaults(now)) != states.end();
            EXPECT_TRUE(whole) << "an event was saved in part: " << now.dump()
                               << "\nis none of:" << describe(states);
        }
        return now;
    }

    std::mt19937 moments_;
    Checks checks_;
    long kills_ = 0;
    long rounds_ = 0;
};

long seedOfTheMoments() {
    return fromEnvironment("LUMIDRIFT_KILL_SEED", std::random_device{}() & 0x7fffffff);
}

void killAtRandom(Checks checks) {
    long seed = seedOfTheMoments();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (LUMIDRIFT_KILL_SEED=" + std::to_string(seed) +
                 " picks the same moments)");
    Kills(seed, checks).run(fromEnvironment("LUMIDRIFT_KILLS", 100));
}

TEST(ServicesPlayKills, EveryKeyKeepsItsLastOrPreviousValueAndProgressNeverGoesBack) {
    killAtRandom({});
}

// A win's unlock and grant, the bonus and its date: a kill leaves all of an
// event's keys or none of them.
TEST(ServicesPlayKills, AnEventsKeysChangeTogether) {
    killAtRandom({.eventsWhole = true});
}

// Wins faster than the writer may keep up with: the file is always one of
// the states the game went through, whole.
TEST(ServicesPlayKills, KilledDuringABurstOfWinsTheFileHoldsOneOfItsStates) {
    killAtRandom({.eventsWhole = true, .bursts = true});
}

}  // namespace
}  // namespace lumidrift::kills
