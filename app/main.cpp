// The desktop program: reads the command line, makes the window or the
// headless back end, and runs the game, optionally driven by a script.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/GameApplication.h"
#include "app/ResourceRoot.h"
#include "app/cli/ProgramOptions.h"
#include "app/script/ScriptRunner.h"
#include "app/services/GameServices.h"
#include "backends/Backends.h"
#include "platform/app/RunLoop.h"
#include "platform/director/Director.h"
#include "platform/services/DataDir.h"
#include "platform/services/DataDirLock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

constexpr int usageErrorExit = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "lumidrift: %s\n", message.c_str());
    return usageErrorExit;
}

// The back end, and the desktop it gives the plug-ins: the real one beside a
// window, a recording one headless.
struct Platform {
    std::unique_ptr<lumi::Backend> backend;
    lumi::DesktopSystem system;
};

Platform makePlatform(const lumidrift::ProgramOptions& options) {
    lumi::BackendOptions backendOptions;
    backendOptions.frame = options.frame;
    if (options.headless) {
        std::unique_ptr<lumi::HeadlessBackend> headless =
            lumi::createHeadlessBackend(backendOptions);
        lumi::DesktopSystem system = headless->system().services();
        return {std::move(headless), std::move(system)};
    }
    return {lumi::createWindowBackend(backendOptions), lumi::windowDesktopSystem()};
}

int unusableDataDir(const lumi::DataDir& dataDir, const std::string& problem) {
    std::fprintf(stderr, "lumidrift: cannot use the data folder %s: %s\n", dataDir.root().c_str(),
                 problem.c_str());
    return 1;
}

int play(const lumidrift::ProgramOptions& options, std::optional<lumidrift::ScriptRunner>& script) {
    // Checked before anything starts: a game that cannot keep its progress
    // must not let the player play as if it could.
    lumi::DataDir dataDir = lumi::DataDir::fromOption(options.dataDir);
    if (std::optional<std::string> problem = dataDir.makeUsable()) {
        return unusableDataDir(dataDir, *problem);
    }
    // Held until the run ends, before the settings are read: a second game
    // would save its stale copy over this one's progress.
    auto lock = lumi::DataDirLock::take(dataDir);
    if (const auto* problem = std::get_if<std::string>(&lock)) {
        return unusableDataDir(dataDir, *problem);
    }
    std::string resourceRoot = lumidrift::findResourceRoot();
    if (resourceRoot.empty()) {
        std::fprintf(stderr, "lumidrift: cannot find the game's res folder beside the program\n");
        return 1;
    }
    lumi::log("main: Lumidrift %s starting", LUMIDRIFT_VERSION);
    if (options.seed) {
        lumi::seedRandom(*options.seed);
    }
    lumi::Director director;
    lumi::Director::Installation directorInstalled(director);
    Platform platform = makePlatform(options);
    lumidrift::GameServices services(dataDir, platform.system);
    lumi::Director::getInstance().fileUtils().setSearchRoot(resourceRoot);
    services.mapSharedStorage();

    lumidrift::GameApplication application(options.today);
    if (options.startLevel) {
        application.setStartLevel(*options.startLevel);
    }
    lumi::RunOptions run;
    run.maxFrames = options.frames ? static_cast<std::uint64_t>(*options.frames) : 0;
    run.onFrame = [&script, &application](double seconds, lumi::RunControl& control) {
        if (script) {
            script->onFrame(seconds, control);
        }
        if (application.quitRequested()) {
            control.quit();
        }
    };
    int status = lumi::run(application, *platform.backend, run);
    if (script) {
        script->endOfRun();
    }
    return status == 0 && script && script->failed() ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = lumidrift::parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<lumidrift::UsageError>(&parsed)) {
        return usageError(error->what());
    }
    const auto& options = std::get<lumidrift::ProgramOptions>(parsed);
    if (options.help) {
        std::fputs(lumidrift::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("lumidrift %s\n", LUMIDRIFT_VERSION);
        return 0;
    }
    std::optional<lumidrift::ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        auto loaded = lumidrift::loadScript(options.scriptFile);
        if (auto* error = std::get_if<lumidrift::ScriptError>(&loaded)) {
            return usageError(error->message);
        }
        // Headless, a script with no --frames ends after its last event.
        bool stopAfterLastEvent = options.headless && !options.frames;
        script.emplace(std::get<std::vector<lumidrift::ScriptEvent>>(loaded), stopAfterLastEvent);
    } else if (options.headless && !options.frames) {
        return usageError("--headless needs --frames N or a --script to know when to stop");
    }
    try {
        return play(options, script);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumidrift: %s\n", error.what());
        return 1;
    }
}
