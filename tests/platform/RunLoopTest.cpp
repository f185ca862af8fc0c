#include <gtest/gtest.h>

#include <cmath>

#include "platform/actions/NodeActions.h"
#include "platform/app/Application.h"
#include "platform/app/RunLoop.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/widgets/Button.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

// An app shaped like the game's: configures the view on launch, stops the
// frame loop in the background, and shows one button.
class TestApp : public Application {
  public:
    bool launches = true;
    std::vector<std::string> log;
    Button* button = nullptr;

    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        Director& director = Director::getInstance();
        director.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
        Scene* scene = Scene::create(director.getVisibleSize());
        button = Button::create();
        button->setContentSize({200, 100});
        button->setPosition(320, 568);
        button->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) {
                log.push_back("released at frame " +
                              std::to_string(Director::getInstance().getTotalFrames()));
            }
        });
        scene->addChild(button);
        director.runWithScene(scene);
        return launches;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Director::getInstance().stopAnimation();
        AudioPlayer::getInstance().pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance().startAnimation();
        AudioPlayer::getInstance().resumeBackgroundMusic();
    }
    void initGLContextAttrs() override { log.push_back("context"); }
};

class PlatformRunLoop : public PlatformFixture {
  protected:
    FakeBackend loopBackend{{768, 1024}};
    TestApp app;
};

TEST_F(PlatformRunLoop, LaunchesThenRunsTheGivenNumberOfFramesOnAFixedClock) {
    std::vector<double> times;
    RunOptions options;
    options.maxFrames = 3;
    options.onFrame = [&times](double seconds, RunControl&) { times.push_back(seconds); };
    EXPECT_EQ(run(app, loopBackend, options), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"context", "launch"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[0], 0);
    EXPECT_DOUBLE_EQ(times[2], 2 * double{1.0f / 60});
    EXPECT_EQ(loopBackend.renderer_.framesEnded, 3);
    // The frame the game sees is the back end's.
    EXPECT_EQ(loopBackend.polls, 3);
}

// A wait after the last frame would only delay the end of the run.
TEST_F(PlatformRunLoop, WaitsOnlyBetweenFrames) {
    struct Case {
        std::uint64_t maxFrames;
        int quitAtPoll;  // -1: no quit
        int polls;
        int waits;
    };
    for (Case c : {Case{1, -1, 1, 0}, Case{3, -1, 3, 2}, Case{0, 4, 5, 4}, Case{10, 0, 1, 0}}) {
        FakeBackend fake{{768, 1024}};
        if (c.quitAtPoll >= 0) {
            fake.inputByPoll[c.quitAtPoll] = {{InputEvent::Kind::Quit, {}, {}}};
        }
        RunOptions options;
        options.maxFrames = c.maxFrames;
        run(app, fake, options);
        EXPECT_EQ(fake.polls, c.polls) << c.maxFrames << " frames, quit at " << c.quitAtPoll;
        EXPECT_EQ(fake.waits, c.waits) << c.maxFrames << " frames, quit at " << c.quitAtPoll;
    }
}

TEST_F(PlatformRunLoop, AFailedLaunchRunsNoFrame) {
    app.launches = false;
    EXPECT_EQ(run(app, loopBackend, {}), 1);
    EXPECT_EQ(loopBackend.polls, 0);
}

TEST_F(PlatformRunLoop, QuitFromThePlatformEndsTheRun) {
    loopBackend.inputByPoll[4] = {{InputEvent::Kind::Quit, {}, {}}};
    EXPECT_EQ(run(app, loopBackend, {}), 0);
    EXPECT_EQ(loopBackend.polls, 5);
}

TEST_F(PlatformRunLoop, InjectedTouchesActLikeRealOnes) {
    RunOptions options;
    options.maxFrames = 10;
    // The button's centre on a 768 x 1024 frame: (384, 1024.4 - 568 x 1.2).
    Vec2 centre{384, 1024.4f - 568 * 1.2f};
    loopBackend.inputByPoll[2] = {{InputEvent::Kind::TouchBegan, centre, {}},
                                  {InputEvent::Kind::TouchEnded, centre, {}}};
    options.onFrame = [centre](double seconds, RunControl& control) {
        if (std::lround(seconds * 60) == 5) {  // the sixth frame
            control.touchBegan(centre);
            control.touchEnded(centre);
        }
    };
    run(app, loopBackend, options);
    EXPECT_EQ(app.log, (std::vector<std::string>{"context", "launch", "released at frame 3",
                                                 "released at frame 6"}));
}

TEST_F(PlatformRunLoop, BackgroundStopsFramesUntilForeground) {
    RunOptions options;
    options.maxFrames = 10;
    options.onFrame = [](double seconds, RunControl& control) {
        long frame = std::lround(seconds * 60);
        if (frame == 2) {
            control.inject({InputEvent::Kind::Background, {}, {}});
        }
        if (frame == 7) {
            control.inject({InputEvent::Kind::Foreground, {}, {}});
        }
    };
    run(app, loopBackend, options);
    EXPECT_EQ(app.log, (std::vector<std::string>{"context", "launch", "background", "foreground"}));
    // Frames 0, 1 and 7 to 9 were drawn.
    EXPECT_EQ(loopBackend.renderer_.framesEnded, 5);
    EXPECT_EQ(loopBackend.audio_.musicPauses, 1);
    EXPECT_EQ(loopBackend.audio_.musicResumes, 1);
}

TEST_F(PlatformRunLoop, KeysFromTheHookReachTheRunningScene) {
    std::vector<std::string> keys;
    RunOptions options;
    options.maxFrames = 2;
    options.onFrame = [&keys](double seconds, RunControl& control) {
        if (seconds == 0) {
            auto listener = KeyListener::create();
            listener->onKeyPressed = [&keys](const std::string& key) { keys.push_back(key); };
            Director& director = Director::getInstance();
            director.eventDispatcher().addKeyListener(listener, director.getRunningScene());
            control.key("up");
        }
    };
    run(app, loopBackend, options);
    EXPECT_EQ(keys, (std::vector<std::string>{"up"}));
}

}  // namespace
}  // namespace lumi::testing
