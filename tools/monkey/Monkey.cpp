/*
 * Plays the game in launches drawn from one seed, or plays a saved log again, and turns broken
 * rules into lines of a report and logs that can be replayed. A run draws a setup, lets a feed
 * invent input frame by frame inside runSession, takes back the events, then carries the settings
 * left on disk into the next launch. A replay hands the logged events over whole and uses a feed
 * that merely says when to end. Coverage gathers counts across the launches of a run. The order in
 * which the dice are drawn is part of what a seed means.
 */
#include "tools/monkey/Monkey.h"

#include <array>
#include <ctime>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "data/AllLevel.h"
#include "platform/director/Director.h"
#include "play/PlayScene.h"
#include "testing/TempFolder.h"
#include "tools/monkey/Dice.h"
#include "tools/monkey/InputLog.h"
#include "tools/monkey/MonkeyInput.h"
#include "tools/monkey/SceneQueries.h"

namespace lumidrift::monkey {
namespace {

// Phones and tablets both ways up, small and large.
constexpr std::array<lumi::Size, 7> kFrames{
    {{640, 1136}, {768, 1024}, {480, 800}, {750, 1334}, {1024, 768}, {1136, 640}, {320, 480}}};

// One frame of the game clock, for waits measured in frames.
constexpr double kFrame = 1.0 / 60;

// Where the inputs of a run went.
struct Coverage {
    // Counted before the event is drawn, so an input belongs to the screen it was decided on, and
    // the closing Quit event counts too.
    std::map<std::string, long long> inputsOn;  // by screen
    long long underPopup = 0;
    std::set<std::string> levels;  // played on, as "category:level"
    // Sampled when an input is due: a win counts if one comes while the dot stands on the target.
    std::set<std::string> won;     // with the dot seen on the target
    std::set<std::string> frames;

    // Called once per event, before the event is made. Without a play screen or its engine, the
    // levels are left alone.
    void count() {
        ++inputsOn[screenName()];
        underPopup += openPopups().empty() ? 0 : 1;
        const PlayScene* screen = playScreen();
        if (screen == nullptr || screen->engine() == nullptr) {
            return;
        }
        std::string level =
            std::to_string(screen->category()->id) + ":" + std::to_string(screen->level()->id);
        levels.insert(level);
        const MoveEngine& rules = *screen->engine();
        if (rules.board().code(rules.dotCell()) == CellCode::Target) {
            won.insert(level);
        }
    }

    void report(std::ostream& out, std::size_t levelCount) const {
        out << "lumidrift-monkey: inputs on";
        for (const auto& [screen, inputs] : inputsOn) {
            out << " " << screen << " " << inputs << ",";
        }
        out << " under a popup or the ad " << underPopup << "; " << levels.size() << " of "
            << levelCount << " levels played, " << won.size() << " won; frames";
        for (const std::string& frame : frames) {
            out << " " << frame;
        }
        out << "\n";
    }
};

// Input decided frame by frame from what the running screen shows, kept as
// the session's log.
class MonkeyFeed final : public InputFeed {
  public:
    // The feed's dice are its own, started from the given seed, and input_ draws from those same
    // dice through a reference.
    MonkeyFeed(std::uint64_t seed, lumi::Size frame, long long inputs, Coverage& coverage)
        : dice_(seed), input_(dice_, frame), left_(inputs), coverage_(coverage) {}

    void beforeFrame(double gameSeconds, ScriptRunner& runner) override {
        // The margin of 1e-9 lets a frame count as due when its time falls short of nextTime_ by a
        // rounding error alone.
        if (quitting_ || gameSeconds + 1e-9 < nextTime_) {
            return;
        }
        coverage_.count();
        // With a budget of 2, the first two calls make inputs and the third makes the Quit event.
        ScriptEvent event = left_-- > 0 ? input_.next(gameSeconds) : quit(gameSeconds);
        double length = event.kind == ScriptEvent::Kind::Drag ? event.duration : 0;
        // The next event waits for a drag to end, then at least one frame more. A drag at 10 s
        // lasting 0.5 s, with a pause of 0.2 s, puts it at about 10.717 s.
        nextTime_ = gameSeconds + length + kFrame + input_.pause();
        runner.add(event);
        // Moved last, since the runner must be given the event while it is still whole.
        events_.push_back(std::move(event));
    }
    // This feed ends a session through its Quit event, not by its clock.
    bool finished(double) const override { return false; }

    // Empties the feed, so it is to be called once, after the session is over.
    std::vector<ScriptEvent> takeEvents() { return std::move(events_); }

  private:
    ScriptEvent quit(double gameSeconds) {
        quitting_ = true;
        ScriptEvent event;
        event.kind = ScriptEvent::Kind::Quit;
        event.time = gameSeconds;
        return event;
    }

    // Must stay in the same object as input_, which refers to it: a copied or moved feed would
    // draw from the old one's dice.
    Dice dice_;
    MonkeyInput input_;
    long long left_;
    Coverage& coverage_;
    double nextTime_ = 0;
    bool quitting_ = false;
    std::vector<ScriptEvent> events_;
};

// A log's events, played to the time of its last frame.
class LoggedFeed final : public InputFeed {
  public:
    // Adds no events of its own, as runSession gets the logged ones at the start.
    explicit LoggedFeed(double end) : end_(end) {}
    void beforeFrame(double, ScriptRunner&) override {}
    // Asked after the rules of a frame have been checked, so the frame at end_, where the logged
    // failure showed, is still checked.
    bool finished(double gameSeconds) const override { return gameSeconds + 1e-9 >= end_; }

  private:
    double end_;
};

// The levels a launch may start on, by category and level id; their number is also the total in
// the coverage report.
struct Catalogue {
    std::vector<LevelChoice> levels;
};

// The director lives for this call alone, so it is gone before runSession installs one of its own.
// Plain ids are copied out, so nothing refers to the loaded data afterwards.
Catalogue loadCatalogue(const std::string& resourceRoot) {
    lumi::Director director;
    lumi::Director::Installation directorInstalled(director);
    director.fileUtils().setSearchRoot(resourceRoot);
    AllLevel all;
    all.loadData();
    Catalogue catalogue;
    for (const Category* category : all.categories) {
        for (const Level* level : category->levels) {
            catalogue.levels.push_back({category->id, level->id});
        }
    }
    return catalogue;
}

// The day of a session: the sessions of a run come on later and later days,
// so that the daily bonus is due at some of them.
LocalDate dayAfterStart(int days) {
    std::tm day{};
    // A tm counts years from 1900 and months from 0, so 11 is December.
    day.tm_year = 126;
    day.tm_mon = 11;
    // May run past the end of the month; timegm carries it over. With days at 10, day 36 of
    // December becomes 5 January, and the year goes up with it.
    day.tm_mday = 26 + days;
    // Noon, with UTC both ways, keeps the machine's time zone out of the date.
    day.tm_hour = 12;
    std::time_t normalised = timegm(&day);
    std::tm out{};
    gmtime_r(&normalised, &out);
    return {out.tm_year, out.tm_mon, out.tm_mday};
}

// Every draw here moves the dice on, so adding, removing or reordering one changes what each seed
// plays from then on.
SessionSetup drawSetup(Dice& dice, const Catalogue& catalogue, int& day, std::string settings) {
    SessionSetup setup;
    setup.random = static_cast<std::uint32_t>(dice.next());
    setup.frame = kFrames[static_cast<std::size_t>(dice.below(kFrames.size()))];
    // An empty catalogue is tested first, which also guards the index below. When the chance
    // fails, start stays unset and the launch opens on the title screen.
    if (!catalogue.levels.empty() && dice.chance(0.6)) {
        setup.start = catalogue.levels[static_cast<std::size_t>(
            dice.below(static_cast<int>(catalogue.levels.size())))];
    }
    // Adds 0, 1 or 2 days to the caller's count, so two launches may share a day but none goes
    // back.
    day += dice.below(3);
    setup.today = dayAfterStart(day);
    setup.settings = std::move(settings);
    return setup;
}

void reportFailure(const Failure& failure, const std::string& where, std::ostream& report) {
    report << "lumidrift-monkey: " << where << ", at " << failure.gameSeconds
           << " s: " << failure.broken.rule << ": " << failure.broken.message << "\n";
}

bool writeLog(const std::filesystem::path& path, const std::string& text, std::ostream& report) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    if (!out.flush()) {
        report << "lumidrift-monkey: cannot write the log " << path.string() << "\n";
        return false;
    }
    return true;
}

// A line every 10,000 inputs, at once, so that a long run shows how far it
// has come even if it is stopped.
void reportProgress(std::uint64_t seed, long long played, long long before, int failures,
                    std::ostream& report) {
    constexpr long long kEvery = 10000;
    // Compares whole steps of 10,000: going from 9,990 to 10,040 changes 0 to 1 and prints, going
    // on to 10,200 does not.
    if (played / kEvery != before / kEvery) {
        report << "lumidrift-monkey: seed " << seed << ": " << played << " inputs, " << failures
               << " broken invariants so far" << std::endl;
    }
}

SessionOptions sessionOptions(const MonkeyOptions& options, const TempFolder& folder) {
    SessionOptions session;
    session.resourceRoot = options.resourceRoot;
    // A subfolder, because each session deletes its data folder and makes it anew, while the
    // temporary folder itself has to last for the whole run.
    session.dataFolder = folder.path() / "data";
    session.draw = options.draw;
    session.invariants = options.invariants;
    session.waived = options.waived;
    session.stop = options.stop;
    return session;
}

// The first failure keeps the given name; the second turns run.log into run-2.log in the same
// folder.
std::filesystem::path numbered(const std::filesystem::path& log, int failures) {
    if (failures == 1) {
        return log;
    }
    std::filesystem::path path = log;
    return path.replace_filename(log.stem().string() + "-" + std::to_string(failures) +
                                 log.extension().string());
}

// One name per rule, so run.log gives run-waived-dot.log for "dot".
std::filesystem::path waivedLog(const std::filesystem::path& log, const std::string& rule) {
    std::filesystem::path path = log;
    return path.replace_filename(log.stem().string() + "-waived-" + rule +
                                 log.extension().string());
}

// The events played up to the failure, in a log that ends with its frame,
// and the command that replays it: with the run's waivers but the rule's own.
bool reportSessionFailure(const SessionSetup& setup, std::vector<ScriptEvent> events,
                          const Failure& failure, const std::string& where,
                          const std::filesystem::path& path, std::set<std::string> waived,
                          std::ostream& report) {
    reportFailure(failure, where, report);
    // A session goes on after a waived failure, so its list can hold later events. They are cut
    // from this function's own copy, and the caller's list stays whole for the next failure.
    std::erase_if(events, [&failure](const ScriptEvent& event) {
        return event.time > failure.gameSeconds + 1e-9;
    });
    // The failure's time becomes the log's end, which is where LoggedFeed stops the replay.
    InputLog log{setup, std::move(events), failure.gameSeconds};
    std::string text = formatLog(log, "lumidrift-monkey " + where + ": " + failure.broken.rule +
                                          ": " + failure.broken.message);
    // Without a log there is nothing to replay; the false makes playFromSeed stop on a failure
    // even with keepGoing.
    if (!writeLog(path, text, report)) {
        return false;
    }
    // Were the rule still waived, the replay would note it and go on instead of failing on it.
    waived.erase(failure.broken.rule);
    report << "lumidrift-monkey: replay with: lumidrift-monkey --replay " << path.string();
    for (const std::string& rule : waived) {
        report << " --waive " << rule;
    }
    report << "\n";
    return true;
}

}  // namespace

int playFromSeed(const MonkeyOptions& options, std::ostream& report) {
    Catalogue catalogue = loadCatalogue(options.resourceRoot);
    TempFolder folder;
    SessionOptions session = sessionOptions(options, folder);
    Dice dice(options.seed);
    std::string settings;
    long long played = 0;
    int day = 0;
    int sessions = 0;
    int failures = 0;
    std::map<std::string, int> waivedCounts;
    Coverage coverage;
    auto stopped = [&options] { return options.stop != nullptr && *options.stop != 0; };
    while (played < options.inputs && !stopped()) {
        SessionSetup setup = drawSetup(dice, catalogue, day, settings);
        // Between 30 and 629 inputs, cut to what is left: with 100 of the run's inputs to go, a
        // draw of 400 becomes 100.
        long long budget = std::min<long long>(options.inputs - played, 30 + dice.below(600));
        coverage.frames.insert(std::to_string(static_cast<int>(setup.frame.width)) + "x" +
                               std::to_string(static_cast<int>(setup.frame.height)));
        // The feed gets a seed of its own, so the number of draws it makes during a session does
        // not shift the setups of later ones.
        MonkeyFeed feed(dice.next(), setup.frame, budget, coverage);
        SessionResult result = runSession(setup, session, {}, feed);
        ++sessions;
        std::vector<ScriptEvent> events = feed.takeEvents();
        played += static_cast<long long>(events.size());
        std::string where = "seed " + std::to_string(options.seed) + ", session " +
                            std::to_string(sessions) + ", input " + std::to_string(played);
        for (const Failure& failure : result.waived) {
            // A session lists a waived rule once at most, so this counts sessions, not frames. The
            // test sees the count before it goes up, which is why just the first break writes a
            // log.
            if (waivedCounts[failure.broken.rule]++ == 0) {
                reportSessionFailure(setup, events, failure, where + " (waived)",
                                     waivedLog(options.failureLog, failure.broken.rule),
                                     options.waived, report);
            }
        }
        if (result.failure) {
            ++failures;
            bool logged = reportSessionFailure(setup, events, *result.failure, where,
                                               numbered(options.failureLog, failures),
                                               options.waived, report);
            // Leaves before the closing summary and the coverage are printed.
            if (!logged || !options.keepGoing) {
                return 1;
            }
        }
        // Must be read before the next runSession, which wipes the folder.
        settings = settingsOf(folder.path() / "data");
        reportProgress(options.seed, played, played - static_cast<long long>(events.size()),
                       failures, report);
    }
    report << "lumidrift-monkey: seed " << options.seed << ": " << played << " inputs in "
           << sessions << " sessions, " << failures << " broken invariants"
           << (stopped() ? " (stopped early)\n" : "\n");
    coverage.report(report, catalogue.levels.size());
    for (const auto& [rule, count] : waivedCounts) {
        report << "lumidrift-monkey: waived \"" << rule << "\" broke in " << count << " of "
               << sessions << " sessions\n";
    }
    return failures == 0 ? 0 : 1;
}

int replayLog(const std::string& path, const MonkeyOptions& options, std::ostream& report) {
    auto loaded = loadLog(path);
    // loadLog gives either a log or a line saying what is wrong with it.
    if (auto* problem = std::get_if<std::string>(&loaded)) {
        report << "lumidrift-monkey: " << *problem << "\n";
        return 2;
    }
    InputLog& log = std::get<InputLog>(loaded);
    TempFolder folder;
    // Takes the end time by value; the events are moved out of the log further down.
    LoggedFeed feed(log.end);
    SessionOptions session = sessionOptions(options, folder);
    SessionResult result = runSession(log.setup, session, std::move(log.events), feed);
    if (result.failure) {
        reportFailure(*result.failure, "the replay of " + path, report);
        return 1;
    }
    report << "lumidrift-monkey: the replay of " << path << " kept every invariant\n";
    return 0;
}

}  // namespace lumidrift::monkey
