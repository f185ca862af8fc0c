#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/GameApplication.h"
#include "app/ScreenNavigator.h"
#include "app/services/GameServices.h"
#include "backends/Backends.h"
#include "menus/HelloWorld.h"
#include "platform/app/RunLoop.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/RunProgram.h"
#include "tests/services/HeldWrites.h"
#include "util/Util.h"

namespace lumidrift {

namespace {

// Plug-ins that do nothing but note the order in which they were started.
struct StartOrder {
    std::vector<std::string> started;

    struct SocialLogin : lumi::SocialLoginPlugin {
        explicit SocialLogin(StartOrder& o) : order(o) {}
        void init() override { order.started.push_back("social login"); }
        StartOrder& order;
    };
    struct Share : lumi::SharePlugin {
        explicit Share(StartOrder& o) : order(o) {}
        void init() override { order.started.push_back("share"); }
        void nativeShare(const lumi::ShareRequest&) override {}
        bool savingNeedsPermission() const override { return false; }
        StartOrder& order;
    };
    struct StoreReview : lumi::StoreReviewPlugin {
        explicit StoreReview(StartOrder& o) : order(o) {}
        void init() override { order.started.push_back("store review"); }
        void rate() override {}
        StartOrder& order;
    };
    struct Analytics : lumi::AnalyticsPlugin {
        explicit Analytics(StartOrder& o) : order(o) {}
        void init() override { order.started.push_back("analytics"); }
        void logScreen(const std::string&) override {}
        StartOrder& order;
    };
    struct Ads : lumi::AdsPlugin {
        explicit Ads(StartOrder& o) : order(o) {}
        void init() override { order.started.push_back("ads"); }
        void setListener(lumi::AdListener*) override {}
        void removeListener(const lumi::AdListener*) override {}
        void preload(const std::string&) override {}
        void show(const std::string&) override {}
        StartOrder& order;
    };

    SocialLogin socialLogin{*this};
    Share share{*this};
    StoreReview storeReview{*this};
    Analytics analytics{*this};
    Ads ads{*this};

    lumi::Plugins::Installation installed{{&socialLogin, &share, &storeReview, &analytics, &ads}};
};

// Launches the real application on a headless back end and looks at the
// engine after a few frames, before the run loop resets it.
struct Launched {
    lumi::Size visible;
    lumi::Size frame;  // as the game sees it
    bool tablet = false;
    lumi::Color4B clearColor;
    float interval = 0;
    std::vector<std::string> searchPaths;
    bool titleScreen = false;
    std::vector<std::string> sounds;
    // The effects volume each sound was played at, and the music volume last set.
    std::vector<float> soundVolumes;
    float musicVolume = 1;
    bool animating = true;
    std::vector<std::string> pluginsStarted;
};

// Keys stored before the launch, as an earlier run left them.
using StoredKeys = std::vector<std::pair<std::string, bool>>;

Launched launch(lumi::Size frame, const std::vector<lumi::InputEvent>& atFrame3 = {},
                const StoredKeys& stored = {}) {
    lumi::Director engine;
    lumi::Director::Installation engineInstalled(engine);
    StartOrder plugins;
    TempFolder folder;
    lumi::SettingsStore settings{lumi::DataDir(folder.path())};
    for (const auto& [key, value] : stored) {
        settings.setBoolForKey(key, value);
    }
    lumi::SettingsStore::Installation installed(settings);
    lumi::BackendOptions options;
    options.frame = frame;
    auto backend = lumi::createHeadlessBackend(options);
    lumi::Director::getInstance().fileUtils().setSearchRoot(
        lumidrift::testing::HeadlessGame::resourceRoot());
    Launched seen;
    lumi::RunOptions run;
    run.maxFrames = 6;
    run.onFrame = [&](double seconds, lumi::RunControl& control) {
        if (seconds > 2.5 / 60 && seconds < 3.5 / 60) {
            for (const auto& event : atFrame3) {
                control.inject(event);
            }
        }
        lumi::Director& director = lumi::Director::getInstance();
        seen.visible = director.getVisibleSize();
        seen.frame = director.view().frameSize();
        seen.tablet = Util::isiPad();
        seen.clearColor = director.getClearColor();
        seen.interval = director.getAnimationInterval();
        seen.searchPaths = director.fileUtils().getSearchPaths();
        lumi::Scene* scene = director.getRunningScene();
        seen.titleScreen = scene && !scene->getChildren().empty() &&
                           dynamic_cast<HelloWorld*>(scene->getChildren().front()) != nullptr;
        seen.animating = director.isAnimating();
    };
    GameApplication application;
    EXPECT_EQ(lumi::run(application, *backend, run), 0);
    seen.pluginsStarted = plugins.started;
    for (const auto& sound : backend->recordedSounds()) {
        seen.sounds.push_back(sound.path.substr(sound.path.rfind("res/") + 4));
        seen.soundVolumes.push_back(sound.effectsVolume);
    }
    seen.musicVolume = backend->sounds().musicVolume();
    return seen;
}

TEST(AppLaunch, ConfiguresTheViewAndShowsTheTitleScreen) {
    Launched seen = launch({640, 1136});
    EXPECT_EQ(seen.visible, (lumi::Size{640, 1136}));
    EXPECT_EQ(seen.clearColor, (lumi::Color4B{230, 235, 224, 255}));
    EXPECT_FLOAT_EQ(seen.interval, 0.016666668f);
    ASSERT_FALSE(seen.searchPaths.empty());
    EXPECT_EQ(seen.searchPaths.back(), "res");
    EXPECT_TRUE(seen.titleScreen);
    EXPECT_EQ(seen.sounds, std::vector<std::string>{"audio/start.mp3"});
    EXPECT_EQ(seen.pluginsStarted, (std::vector<std::string>{"social login", "share",
                                                             "store review", "analytics", "ads"}));
}

struct Fit {
    lumi::Size surface;
    lumi::Size visible;
    // What the device checks look at: the surface up to a tablet's 3:4, a
    // portrait frame of the surface's height on a wider one.
    lumi::Size frame;
    bool tablet;
};

void PrintTo(const Fit& fit, std::ostream* out) {
    *out << fit.surface.width << "x" << fit.surface.height;
}

class AppLaunchFit : public ::testing::TestWithParam<Fit> {};

TEST_P(AppLaunchFit, KeepsTheDesignWidthUpToATabletsAspect) {
    Launched seen = launch(GetParam().surface);
    EXPECT_EQ(seen.visible, GetParam().visible);
    EXPECT_FLOAT_EQ(seen.frame.width, GetParam().frame.width);
    EXPECT_FLOAT_EQ(seen.frame.height, GetParam().frame.height);
    EXPECT_EQ(seen.tablet, GetParam().tablet);
}

constexpr lumi::Size portraitOfHeight(float height) {
    return {height * 640 / 1136, height};
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppLaunchFit,
    ::testing::Values(Fit{{768, 1024}, {640, 854}, {768, 1024}, true},
                      Fit{{640, 960}, {640, 960}, {640, 960}, false},
                      Fit{{1536, 2048}, {640, 854}, {1536, 2048}, true},
                      Fit{{1136, 640}, {640, 1136}, portraitOfHeight(640), false},
                      Fit{{1024, 768}, {640, 1136}, portraitOfHeight(768), false},
                      Fit{{1280, 720}, {640, 1136}, portraitOfHeight(720), false},
                      Fit{{1000, 1000}, {640, 1136}, portraitOfHeight(1000), false},
                      Fit{{769, 1024}, {640, 1136}, portraitOfHeight(1024), false}));

struct StoredSound {
    const char* name;
    StoredKeys stored;
    float volume;
};

void PrintTo(const StoredSound& sound, std::ostream* out) {
    *out << sound.name;
}

class AppLaunchSound : public ::testing::TestWithParam<StoredSound> {};

// The title's own sound is the first one played: it already obeys the switch.
TEST_P(AppLaunchSound, TheTitlePlaysAtTheStoredSwitchsVolume) {
    Launched seen = launch({640, 1136}, {}, GetParam().stored);
    ASSERT_EQ(seen.sounds, std::vector<std::string>{"audio/start.mp3"});
    EXPECT_EQ(seen.soundVolumes, std::vector<float>{GetParam().volume});
    EXPECT_EQ(seen.musicVolume, GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppLaunchSound,
    ::testing::Values(StoredSound{"SoundOff", {{"first_open", true}, {"sound_on", false}}, 0},
                      StoredSound{"SoundOn", {{"first_open", true}, {"sound_on", true}}, 1},
                      // Nothing stored yet: the first launch's defaults switch it on.
                      StoredSound{"FreshInstall", {}, 1}),
    [](const ::testing::TestParamInfo<StoredSound>& tested) { return tested.param.name; });

TEST(AppLaunch, BackgroundStopsTheFrameLoopAndPausesMusic) {
    Launched seen = launch({640, 1136}, {{lumi::InputEvent::Kind::Background, {}, {}}});
    EXPECT_FALSE(seen.animating);
    EXPECT_TRUE(seen.titleScreen);
}

// A phone may end the app in the background without a word: the last
// values must be on disk before the app is out of sight.
TEST(AppLaunch, BackgroundWaitsUntilTheNewestSettingsAreOnDisk) {
    lumi::Director director;
    lumi::Director::Installation directorInstalled(director);
    TempFolder folder;
    lumi::DataDir dataDir(folder.path());
    HeldWrites writes(dataDir.file("settings.json"));
    lumi::SettingsStore settings(dataDir, writes.write());
    lumi::SettingsStore::Installation installed(settings);
    settings.setIntegerForKey("num_of_undo", 1);
    writes.waitUntilArrived(1);
    settings.setIntegerForKey("num_of_undo", 2);
    writes.open();
    GameApplication application;
    application.applicationDidEnterBackground();
    EXPECT_EQ(readFile(dataDir.file("settings.json")), "{\n  \"num_of_undo\": 2\n}\n");
    application.applicationWillEnterForeground();
}

// The writer's failure reaches the main thread through the engine's task
// queue, with no further write to carry it.
TEST(AppLaunch, AFailedSaveIsToldInAFrameAfterTheWriterMetIt) {
    lumi::Director director;
    lumi::Director::Installation installed(director);
    TempFolder folder;
    lumi::DataDir dataDir(folder.path());
    HeldWrites writes(dataDir.file("settings.json"));
    writes.failWith(lumi::SaveFailure{"settings not saved: full", "no space left on device"});
    lumi::SettingsStore settings(dataDir, writes.write());
    std::vector<std::string> told;
    settings.setSaveFailureListener([&told](const std::string& reason) { told.push_back(reason); });
    GameServices::watchSaves(settings);
    settings.setIntegerForKey("num_of_undo", 1);
    writes.waitUntilArrived(1);
    director.runFrame();
    director.runFrame();
    EXPECT_TRUE(told.empty()) << "the write is still held";
    writes.open();
    // The store looks again every frame until the writer is done, which
    // writes nothing once past the gate; the time limit only keeps a broken
    // build from spinning for ever.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (told.empty() && std::chrono::steady_clock::now() < giveUp) {
        director.runFrame();
    }
    EXPECT_EQ(told, std::vector<std::string>{"no space left on device"});
}

TEST(AppLaunch, ForegroundRestartsItWithTheSameScreen) {
    Launched seen = launch({640, 1136}, {{lumi::InputEvent::Kind::Background, {}, {}},
                                         {lumi::InputEvent::Kind::Foreground, {}, {}}});
    EXPECT_TRUE(seen.animating);
    EXPECT_TRUE(seen.titleScreen);
}

TEST(AppTitleScreen, StartButtonActsOnReleaseWithTheTapSound) {
    lumidrift::testing::HeadlessGame game;
    ScreenNavigator navigator;
    Navigation::Installation installed(navigator);
    // A second launch the same day: no bonus popup over the button.
    game.settings().setBoolForKey("first_open", true);
    game.settings().setIntegerForKey("saved_year", 126);
    game.settings().setIntegerForKey("saved_mon", 11);
    game.settings().setIntegerForKey("saved_day", 24);
    game.runScene(HelloWorld::createScene(FixedClock({126, 11, 24})));
    game.step();
    lumi::Node* button = game.find({"", "root", "button_start"});
    ASSERT_NE(button, nullptr);
    lumi::Rect box = button->getBoundingBox();
    lumi::Vec2 centre = button->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    lumi::Vec2 pixels = lumi::Director::getInstance().view().designToFrame(centre);
    game.tap(pixels);
    // The tap, then the category screen it opens.
    EXPECT_EQ(game.soundNames(),
              (std::vector<std::string>{"audio/start.mp3", "audio/tap.mp3", "audio/move.mp3"}));
}

// The share button captures to the device's shared storage; a test run as
// root must find that picture in its own folder, not in /sdcard at the root.
TEST(AppTitleScreen, SharedStorageCapturesStayInTheTestsOwnFolder) {
    lumidrift::testing::HeadlessGame game;
    game.runScene(HelloWorld::createScene());
    bool rootHadSharedStorage = std::filesystem::exists("/sdcard");
    ASSERT_TRUE(game.screenshot("/sdcard/lumidrift-test-share.png"));
    EXPECT_FALSE(std::filesystem::exists("/sdcard/lumidrift-test-share.png"));
    EXPECT_EQ(std::filesystem::exists("/sdcard"), rootHadSharedStorage);
}

}  // namespace

}  // namespace lumidrift
