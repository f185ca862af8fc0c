/*
 * Runs one launch of the game in its own data folder, frame by frame, and checks the rules after
 * each step. Input comes from the events given at the start and from the feed, which may add more
 * before each frame. The first broken rule that is not waived ends the session, while waived ones
 * are noted once each. The settings left in the folder can be read afterwards for the next launch.
 */
#include "tools/monkey/Session.h"

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameApplication.h"
#include "app/script/ScriptRunner.h"
#include "app/services/GameServices.h"
#include "backends/Backends.h"
#include "platform/app/RunLoop.h"
#include "platform/director/Director.h"
#include "platform/services/DataDir.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "tools/levels/UndrawnBackend.h"

namespace lumidrift::monkey {
namespace {

// Writing, checking and reading back the settings all go through this one path.
std::filesystem::path settingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / std::string(lumi::SettingsStore::fileName);
}

void prepareFolder(const SessionOptions& options, const std::string& settings) {
    // Nothing of an earlier session may remain, or a replay would start from another state than
    // its log describes.
    std::filesystem::remove_all(options.dataFolder);
    std::filesystem::create_directories(options.dataFolder);
    // No file at all stands for a first launch.
    if (settings.empty()) {
        return;
    }
    std::ofstream out(settingsFile(options.dataFolder), std::ios::binary);
    out << settings << '\n';
    if (!out.flush()) {
        throw std::runtime_error("cannot write the settings file of a session");
    }
}

std::unique_ptr<lumi::Backend> makeBackend(const SessionSetup& setup, bool draw) {
    lumi::BackendOptions backendOptions;
    backendOptions.frame = setup.frame;
    auto headless = lumi::createHeadlessBackend(backendOptions);
    if (draw) {
        return headless;
    }
    return std::make_unique<UndrawnBackend>(std::move(headless));
}

}  // namespace

// The order of the set-up matters: the folder is filled before the services are made on it, and
// the random numbers are seeded before the game exists. Locals are destroyed in reverse, so the
// application goes before the backend, services and director.
SessionResult runSession(const SessionSetup& setup, const SessionOptions& options,
                         std::vector<ScriptEvent> events, InputFeed& feed) {
    prepareFolder(options, setup.settings);
    lumi::seedRandom(setup.random);
    lumi::DataDir dataDir(options.dataFolder);
    lumi::Director director;
    lumi::Director::Installation directorInstalled(director);
    // No browser starts however often the monkey asks to rate the game.
    lumi::RecordedSystem system;
    GameServices services(dataDir, system.services());
    std::unique_ptr<lumi::Backend> backend = makeBackend(setup, options.draw);
    lumi::Director::getInstance().fileUtils().setSearchRoot(options.resourceRoot);
    services.mapSharedStorage();
    GameApplication application(setup.today);
    if (setup.start) {
        application.setStartLevel(*setup.start);
    }
    ScriptRunner runner(std::move(events), false);
    SessionResult result;
    lumi::RunOptions run;
    run.onFrame = [&](double seconds, lumi::RunControl& control) {
        result.lastFrame = seconds;
        // Before the runner's turn, so that an event added for this frame is there when the runner
        // looks.
        feed.beforeFrame(seconds, runner);
        runner.onFrame(seconds, control);
        if (application.quitRequested()) {
            control.quit();
        }
    };
    lumi::SteppedRun stepped(application, *backend, run);
    if (!stepped.launch()) {
        // "launch" is not one of the invariants, so it is reported here directly, and waiving does
        // not apply to it.
        result.failure = Failure{{"launch", "the game did not launch"}, 0};
        return result;
    }
    // Made after the launch, since the rules read the running scene.
    std::vector<Invariant> invariants = options.invariants(settingsFile(options.dataFolder));
    std::set<std::string> waivedSeen;
    while (stepped.step()) {
        for (Broken& broken : brokenRules(invariants)) {
            Failure failure{std::move(broken), result.lastFrame};
            if (options.waived.count(failure.broken.rule) == 0) {
                result.failure = std::move(failure);
                return result;
            }
            // A broken rule may stay broken for many frames; only its first break in the session
            // is kept, with that frame's time.
            if (waivedSeen.insert(failure.broken.rule).second) {
                result.waived.push_back(std::move(failure));
            }
        }
        // Tested after the rules, so the last frame of a log is still checked before the replay
        // ends.
        if (feed.finished(result.lastFrame) || (options.stop != nullptr && *options.stop != 0)) {
            break;
        }
    }
    return result;
}

std::string settingsOf(const std::filesystem::path& dataFolder) {
    std::ifstream in(settingsFile(dataFolder), std::ios::binary);
    if (!in) {
        return {};
    }
    // Parsing without exceptions marks bad JSON as discarded. That gives an empty string, as a
    // file that cannot be opened does, and the next launch starts without settings.
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    return values.is_discarded() ? std::string() : values.dump();
}

}  // namespace lumidrift::monkey
