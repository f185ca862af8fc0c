// The browser program: the page passes its query as name and value pairs
// (?today=, ?start-level=, ?seed= are the game's); the game then runs one
// frame per animation frame of the browser.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/GameApplication.h"
#include "app/cli/ProgramOptions.h"
#include "app/services/GameServices.h"
#include "backends/web/WebBackend.h"
#include "backends/web/WebConsole.h"
#include "backends/web/WebPlugins.h"
#include "backends/web/WebStorage.h"
#include "platform/app/RunLoop.h"
#include "platform/director/Director.h"
#include "platform/plugins/Notices.h"
#include "platform/scenefile/SceneDump.h"
#include "platform/services/DataDir.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

// The page packs res/ at the root of the browser's file system; the data
// folder is kept in the browser's storage across visits.
constexpr const char* resourceRoot = "/";
constexpr const char* dataFolder = "/data";

EM_JS(void, showOnPage, (const char* message), { lumidriftShowError(UTF8ToString(message)); });
EM_JS(void, tellPageGameShown, (), { lumidriftGameShown(); });

void showError(const std::string& message) {
    std::fprintf(stderr, "lumidrift: %s\n", message.c_str());
    showOnPage(message.c_str());
}

class WebGame {
  public:
    explicit WebGame(const lumidrift::ProgramOptions& options)
        : directorInstalled_(director_),
          dataDir_(dataFolder),
          share_([](const std::string& path) {
              return lumi::Director::getInstance().fileUtils().writablePath(path);
          }),
          services_(dataDir_, {}, {&socialLogin_, &share_, &storeReview_, &analytics_, nullptr}),
          backend_(lumi::createWebBackend("#canvas")),
          application_(options.today),
          run_(application_, *backend_) {
        lumi::Director::getInstance().fileUtils().setSearchRoot(resourceRoot);
        services_.mapSharedStorage();
        if (options.startLevel) {
            application_.setStartLevel(*options.startLevel);
        }
        application_.setCategoriesEscape(lumidrift::GameApplication::CategoriesEscape::BackToTitle);
    }

    bool launch() { return run_.launch(); }
    bool step() { return run_.step(); }

  private:
    lumi::Director director_;
    lumi::Director::Installation directorInstalled_;
    lumi::DataDir dataDir_;
    lumi::WebSocialLogin socialLogin_;
    lumi::WebShare share_;
    lumi::WebStoreReview storeReview_;
    lumi::WebAnalytics analytics_;
    lumidrift::GameServices services_;
    std::unique_ptr<lumi::Backend> backend_;
    lumidrift::GameApplication application_;
    lumi::SteppedRun run_;
};

std::unique_ptr<WebGame> game;

void frame() {
    static bool shown = false;
    try {
        if (!game->step()) {
            emscripten_cancel_main_loop();
            showError("the game stopped");
            return;
        }
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        showError(std::string("the game stopped: ") + error.what());
        return;
    }
    // The page's loading bar stays until this first frame is on the canvas.
    if (!shown) {
        shown = true;
        tellPageGameShown();
    }
}

// Runs once the saved data folder is read in: the game must see the
// progress of earlier visits from its first scene on.
void start(const lumidrift::ProgramOptions& options, std::optional<std::string> storageProblem) {
    try {
        if (std::optional<std::string> problem = lumi::DataDir(dataFolder).makeUsable()) {
            showError("cannot keep the settings: " + *problem);
            return;
        }
        if (options.seed) {
            lumi::seedRandom(*options.seed);
        }
        game = std::make_unique<WebGame>(options);
        if (!game->launch()) {
            showError("the game could not start");
            return;
        }
        if (storageProblem) {
            lumi::warn("progress lasts only while this page is open: %s", storageProblem->c_str());
            // After the launch, which starts the engine afresh: on the first screen.
            lumi::Notices::post(
                "This browser keeps no data for the page: your progress lasts only "
                "while it is open");
        }
    } catch (const std::exception& error) {
        showError(error.what());
        return;
    }
    emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

// The running scene graph as the JSON of a script's dump line, for tests
// and tools in the page: lumidriftDump() calls this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumidrift_dump() {
    static std::string text;
    lumi::Scene* scene = game ? lumi::Director::getInstance().getRunningScene() : nullptr;
    text = (scene ? lumi::dumpSceneGraph(*scene) : nlohmann::json::object()).dump(2) + '\n';
    return text.c_str();
}

int main(int argc, char** argv) {
    // Emscripten starts with a umask that takes every permission away: the
    // game's files could then not be read back. The usual one instead.
    ::umask(022);
    lumi::logToBrowserConsole();
    std::vector<std::pair<std::string, std::string>> query;
    for (int i = 1; i + 1 < argc; i += 2) {
        query.emplace_back(argv[i], argv[i + 1]);
    }
    auto parsed = lumidrift::parsePageQuery(query);
    if (auto* error = std::get_if<lumidrift::UsageError>(&parsed)) {
        showError(error->what());
        return 2;
    }
    lumi::keepFolderInBrowserStorage(dataFolder, [options = std::get<lumidrift::ProgramOptions>(
                                                      parsed)](std::optional<std::string> problem) {
        start(options, std::move(problem));
    });
    return 0;
}
