/*
 * Runs a small app through the real run loop on a fake back end and checks what the loop did.
 * Input arrives in two ways: scripted by poll number in inputByPoll, or sent from the onFrame hook
 * through RunControl. The results are read after run() returns, from the app's log and from the
 * back end's counts of polls, waits, drawn frames and captures. The last tests switch on the
 * frame-time log through an environment variable and parse the file it leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/actions/NodeActions.h"
#include "platform/app/Application.h"
#include "platform/app/FrameTimes.h"
#include "platform/app/RunLoop.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/FrameMarks.h"
#include "platform/widgets/Button.h"
#include "testing/TempFolder.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

// An app shaped like the game's: configures the view on launch, stops the
// frame loop in the background, and shows one button.
class TestApp : public Application {
  public:
    // Returned from the launch; false makes run() give up with status 1 before the first poll.
    bool launches = true;
    // Tests compare the whole list, so an extra or misplaced call fails them as surely as an
    // absent one.
    std::vector<std::string> log;
    Button* button = nullptr;

    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        Director& director = Director::getInstance();
        // Set before the scene is created, because the scene takes its size from the visible size.
        director.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
        Scene* scene = Scene::create(director.getVisibleSize());
        button = Button::create();
        button->setContentSize({200, 100});
        button->setPosition(320, 568);
        button->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) {
                // The count logged is one above the zero-based poll number: a release in poll 2 is
                // logged as frame 3.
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
        // This stops the drawing but not the loop, which goes on polling and calling the hook, so
        // a later foreground event can still arrive.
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
    // Its frame differs from the 640 x 1136 of the fixture's own back end, so positions and counts
    // show that the loop uses the one passed to run().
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
    // The step is the float 1/60 widened to double. Writing 1.0 / 60 here would differ by more
    // than this comparison allows.
    EXPECT_DOUBLE_EQ(times[2], 2 * double{1.0f / 60});
    EXPECT_EQ(loopBackend.renderer_.framesEnded, 3);
    // The frame the game sees is the back end's.
    EXPECT_EQ(loopBackend.polls, 3);
}

// A wait after the last frame would only delay the end of the run. The back
// end hears once, in the last frame before it is drawn, that the run ends,
// at its frame count or by a quit: a window starts closing its sound then.
TEST_F(PlatformRunLoop, WaitsOnlyBetweenFramesAndTellsTheBackEndOfTheLast) {
    struct Case {
        // 0 sets no limit, so such a case ends only by its quit.
        std::uint64_t maxFrames;
        int quitAtPoll;  // -1: no quit
        int polls;
        int waits;
    };
    // A quit does not cut its frame short: a quit at poll 4 gives polls 0 to 4, five in all, with
    // a wait in each of the four gaps. A quit at poll 0 still runs one frame and waits for
    // nothing.
    for (Case c : {Case{1, -1, 1, 0}, Case{3, -1, 3, 2}, Case{0, 4, 5, 4}, Case{10, 0, 1, 0},
                   Case{3, 1, 2, 1}}) {
        // A new back end for each case starts the counts at zero. The app is shared, but its log
        // is not read here.
        FakeBackend fake{{768, 1024}};
        if (c.quitAtPoll >= 0) {
            fake.inputByPoll[c.quitAtPoll] = {{InputEvent::Kind::Quit, {}, {}}};
        }
        RunOptions options;
        options.maxFrames = c.maxFrames;
        run(app, fake, options);
        EXPECT_EQ(fake.polls, c.polls) << c.maxFrames << " frames, quit at " << c.quitAtPoll;
        EXPECT_EQ(fake.waits, c.waits) << c.maxFrames << " frames, quit at " << c.quitAtPoll;
        // Comparing with a one-element list checks both that the notice came once and that it came
        // in the last poll, numbered from 0.
        EXPECT_EQ(fake.lastFrameBegan, std::vector<int>{c.polls - 1})
            << c.maxFrames << " frames, quit at " << c.quitAtPoll;
    }
}

TEST_F(PlatformRunLoop, AFailedLaunchRunsNoFrame) {
    app.launches = false;
    EXPECT_EQ(run(app, loopBackend, {}), 1);
    // No poll at all shows that the loop was never entered, not merely left early.
    EXPECT_EQ(loopBackend.polls, 0);
}

TEST_F(PlatformRunLoop, QuitFromThePlatformEndsTheRun) {
    loopBackend.inputByPoll[4] = {{InputEvent::Kind::Quit, {}, {}}};
    EXPECT_EQ(run(app, loopBackend, {}), 0);
    // Poll 4 is the fifth, and it counts although it brought the quit.
    EXPECT_EQ(loopBackend.polls, 5);
}

TEST_F(PlatformRunLoop, InjectedTouchesActLikeRealOnes) {
    RunOptions options;
    options.maxFrames = 10;
    // The button's centre on a 768 x 1024 frame: (384, 1024.4 - 568 x 1.2).
    Vec2 centre{384, 1024.4f - 568 * 1.2f};
    // Both events come in one poll, so a press and release within a single frame must still count
    // as a click on the button.
    loopBackend.inputByPoll[2] = {{InputEvent::Kind::TouchBegan, centre, {}},
                                  {InputEvent::Kind::TouchEnded, centre, {}}};
    options.onFrame = [centre](double seconds, RunControl& control) {
        // The clock adds up float steps, so the time is rounded to a frame number instead of being
        // compared directly.
        if (std::lround(seconds * 60) == 5) {  // the sixth frame
            control.touchBegan(centre);
            control.touchEnded(centre);
        }
    };
    run(app, loopBackend, options);
    // Each way of sending touches takes effect in the frame that sent it: poll 2 is logged as
    // frame 3, and the hook at 5/60 of a second as frame 6.
    EXPECT_EQ(app.log, (std::vector<std::string>{"context", "launch", "released at frame 3",
                                                 "released at frame 6"}));
}

TEST_F(PlatformRunLoop, BackgroundStopsFramesUntilForeground) {
    RunOptions options;
    options.maxFrames = 10;
    options.onFrame = [](double seconds, RunControl& control) {
        long frame = std::lround(seconds * 60);
        if (frame == 2) {
            // The hook runs before its frame is drawn, so frame 2 is already skipped. The clock
            // and the frame limit go on counting in the background, which is how the hook reaches
            // frame 7 and the run still ends after ten.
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
        // The listener is added from the first hook call because the scene it is tied to exists
        // only once run() has launched the app.
        if (seconds == 0) {
            auto listener = KeyListener::create();
            listener->onKeyPressed = [&keys](const std::string& key) { keys.push_back(key); };
            Director& director = Director::getInstance();
            director.eventDispatcher().addKeyListener(listener, director.getRunningScene());
            // Sent in the same call that adds the listener, so the key has to be delivered after
            // the hook has registered it.
            control.key("up");
        }
    };
    run(app, loopBackend, options);
    EXPECT_EQ(keys, (std::vector<std::string>{"up"}));
}

// A screenshot asked for in the last frame is still being written when the
// run ends, by Quit or at its last frame; its callback must hear of it before
// the program exits, or a script could not tell a failed screenshot.
TEST_F(PlatformRunLoop, TheEndOfARunWaitsForThePicturesStillBeingWritten) {
    for (bool byQuit : {false, true}) {
        FakeBackend fake{{768, 1024}};
        fake.timing = CaptureTiming::WhenWritten;
        std::vector<std::string> results;
        RunOptions options;
        // Both ways end in the frame numbered 2, the one that asks for the picture: by the limit
        // of three frames, or by the quit alone when there is no limit.
        options.maxFrames = byQuit ? 0 : 3;
        options.onFrame = [&results, byQuit](double seconds, RunControl& control) {
            if (std::lround(seconds * 60) == 2) {
                Director::getInstance().captureScreen(
                    [&results](bool ok, const std::string& path) {
                        // Writes to a local of the test, so the check after run() sees an entry
                        // only if the callback came before the run returned.
                        results.push_back((ok ? "ok " : "failed ") + path);
                    },
                    "shot.png");
                if (byQuit) {
                    control.quit();
                }
            }
        };
        EXPECT_EQ(run(app, fake, options), 0);
        EXPECT_EQ(results, std::vector<std::string>{"ok shot.png"}) << "quit: " << byQuit;
        EXPECT_EQ(fake.renderer_.captures, std::vector<std::string>{"shot.png"});
    }
}

// The frame-time log is on for one run, to the given file.
class FrameTimesOn {
  public:
    explicit FrameTimesOn(const std::filesystem::path& file) {
        // The last argument replaces a value already set. The object has to live across the whole
        // call to run(), and its end keeps later runs from logging to this file.
        setenv(FrameTimes::environmentName, file.c_str(), 1);
    }
    ~FrameTimesOn() { unsetenv(FrameTimes::environmentName); }
};

// Notes when the run loop waits between frames: that wait is no frame's work.
struct TimedWaits : FakeBackend {
    using FakeBackend::FakeBackend;
    void waitForNextFrame(double seconds) override {
        // Taken before the base class waits, so it marks the start of the wait, on the same clock
        // as the hook's times.
        waitedAt.push_back(FrameTimes::now());
        FakeBackend::waitForNextFrame(seconds);
    }
    std::vector<std::int64_t> waitedAt;
};

TEST_F(PlatformRunLoop, FrameTimesSpanEachFramesWorkAndNotTheWaitBetween) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "frames.txt";
    TimedWaits timed{{768, 1024}};
    timed.inputByPoll[4] = {{InputEvent::Kind::Quit, {}, {}}};
    std::vector<std::int64_t> hookAt;
    RunOptions options;
    options.onFrame = [&hookAt](double, RunControl&) { hookAt.push_back(FrameTimes::now()); };
    {
        FrameTimesOn on(file);
        EXPECT_EQ(run(app, timed, options), 0);
    }
    std::ifstream in(file);
    std::vector<std::pair<std::int64_t, std::int64_t>> frames;
    std::int64_t start = 0, end = 0;
    // Each line is read as a bare pair of numbers. This works because the run makes no marks; a
    // word after the pair would end the loop early.
    while (in >> start >> end) {
        frames.push_back({start, end});
    }
    // The frame that saw the quit is drawn too, without the hook.
    ASSERT_EQ(frames.size(), 5u);
    ASSERT_EQ(hookAt.size(), 4u);
    ASSERT_EQ(timed.waitedAt.size(), 4u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The last frame has no hook time, so only its start is checked, against the wait before
        // it.
        if (i < hookAt.size()) {
            EXPECT_LE(frames[i].first, hookAt[i]) << "frame " << i;
            EXPECT_LE(hookAt[i], frames[i].second) << "frame " << i;
        }
        if (i > 0) {
            // Wait i - 1 must lie between the end of frame i - 1 and the start of frame i. If a
            // wait were counted into either frame, one of these two checks would fail.
            EXPECT_LE(frames[i - 1].second, timed.waitedAt[i - 1]) << "frame " << i;
            EXPECT_LE(timed.waitedAt[i - 1], frames[i].first) << "frame " << i;
        }
    }
}

TEST_F(PlatformRunLoop, AMarkLandsOnTheLineOfTheFrameItWasMadeIn) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "frames.txt";
    RunOptions options;
    options.maxFrames = 4;
    options.onFrame = [](double gameSeconds, RunControl&) {
        // Frames start at about 0, 0.017, 0.033 and 0.05 seconds, so only the third falls in this
        // range and its line alone gets the marks.
        if (gameSeconds > 0.02 && gameSeconds < 0.04) {
            FrameMarks::mark("notice");
            FrameMarks::mark("other");
        }
    };
    {
        FrameTimesOn on(file);
        EXPECT_EQ(run(app, loopBackend, options), 0);
    }
    // Once the run is over its log is no longer the one marked.
    FrameMarks::mark("late");
    std::ifstream in(file);
    std::vector<std::string> marks;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::int64_t start = 0, end = 0;
        fields >> start >> end;
        std::string rest;
        // Reading the numbers stops right after the second one, so the rest keeps the space before
        // the first mark. A line without marks leaves it empty.
        std::getline(fields, rest);
        marks.push_back(rest);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"", "", " notice other", ""}));
}

TEST_F(PlatformRunLoop, FrameTimesThatCannotBeWrittenAreReportedAndTheRunStands) {
    TempFolder folder;
    RunOptions options;
    options.maxFrames = 2;
    ::testing::internal::CaptureStderr();
    // Declared outside the block so that the variable is unset again before the result is checked.
    int status = 0;
    {
        // A folder cannot be opened as the file.
        FrameTimesOn on(folder.path());
        status = run(app, loopBackend, options);
    }
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    // The log is an extra to the run: failing to open it is told on standard error, with the path,
    // while the status stays 0.
    EXPECT_NE(errors.find("cannot write the frame times to " + folder.path().string()),
              std::string::npos)
        << errors;
}

}  // namespace
}  // namespace lumi::testing
