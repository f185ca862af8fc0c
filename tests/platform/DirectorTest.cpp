/*
 * Steps a director through frames against a recording backend and checks what surrounds the
 * actions: fitting the design to the window, queued tasks, scene changes, reset, stopping, screen
 * captures, updates, file look-up, sprites and sound. Tests put requests to the director or its
 * parts, run a counted number of frames, then compare a log of call-backs or the backend's records
 * with what is expected. Much depends on the order within a frame: queued tasks and reports of
 * captures come at its start, drawing later. Lambdas write into a test's local variables, so
 * whatever can still call them must be done or dropped before the test returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Sprite.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformDirector : public PlatformFixture {};

// frame is in pixels, designHeight in points. With the width fixed at 640 points, scale is the
// frame's width over 640, and the height is the frame's height over the scale, rounded up: 768 x
// 1024 gives 1.2, and 1024 / 1.2 = 853.3 becomes 854.
struct FitCase {
    Size frame;
    float scale;
    float designHeight;
};

class PlatformDesignResolution : public PlatformFixture,
                                 public ::testing::WithParamInterface<FitCase> {};

TEST_P(PlatformDesignResolution, FixedWidthKeeps640PointsAndFollowsTheAspectRatio) {
    useFrame(GetParam().frame);
    const View& view = director().view();
    EXPECT_FLOAT_EQ(view.getScaleX(), GetParam().scale);
    EXPECT_FLOAT_EQ(view.getScaleY(), GetParam().scale);
    EXPECT_EQ(director().getVisibleSize(), (Size{640, GetParam().designHeight}));
    EXPECT_EQ(view.frameSize(), GetParam().frame);
    // The viewport is centred: what overhangs is split between top and bottom.
    Rect viewport = view.getViewport();
    EXPECT_FLOAT_EQ(viewport.origin.x, 0);
    // For the first case, 854 points at 1.2 are 1024.8 pixels in a frame of 1024. The excess of
    // 0.8 puts origin.y at -0.4, and twice that plus the viewport's height is the frame's height
    // again.
    EXPECT_NEAR(viewport.origin.y * 2 + viewport.size.height, GetParam().frame.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformDesignResolution,
                         ::testing::Values(FitCase{{768, 1024}, 1.2f, 854},
                                           FitCase{{640, 960}, 1.0f, 960},
                                           FitCase{{1136, 640}, 1.775f, 361},
                                           FitCase{{640, 1136}, 1.0f, 1136},
                                           FitCase{{1536, 2048}, 2.4f, 854}));

TEST_F(PlatformDirector, TheFrameIntervalIsASixtiethOfASecondByDefault) {
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 0.016666668f);
}

TEST_F(PlatformDirector, AQueuedTaskRunsAtTheStartOfTheNextFrameNotTheSameOne) {
    runScene();
    std::vector<std::string> log;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [this, &log](Touch&) {
        director().performInMainThread([this, &log] {
            log.push_back("task in frame " + std::to_string(director().getTotalFrames()));
            // Queued while the queue is being worked off, this one must wait for frame 3, so the
            // log holds a single line after frame 2.
            director().performInMainThread([&log] { log.push_back("queued by the task"); });
        });
        return true;
    };
    director().eventDispatcher().addTouchListener(listener, director().getRunningScene());

    // The frame is run in two halves so that the touch arrives after the queue has had its turn in
    // frame 1.
    director().startFrame();  // frame 1
    touch(TouchPhase::Began, {10, 10});
    director().finishFrame();
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task in frame 2"}));
    frames(1);
    EXPECT_EQ(log.back(), "queued by the task");
}

TEST_F(PlatformDirector, TasksQueuedBeforeTheFirstFrameRunInIt) {
    int runs = 0;
    director().performInMainThread([&runs] { ++runs; });
    frames(1);
    EXPECT_EQ(runs, 1);
}

// A scene that notes when it enters, finishes entering and exits.
class StageScene : public Scene {
  public:
    // The scene keeps a plain pointer to log and writes to it even on exit, so log must outlive
    // the scene. Both fields are set before the scene can enter, because the hooks use log_
    // without a check.
    static StageScene* create(std::vector<std::string>& log, std::string name) {
        auto* scene = createNode<StageScene>();
        scene->log_ = &log;
        scene->name_ = std::move(name);
        return scene;
    }
    void onEnter() override {
        // The three hooks let the base class go first, so a line in the log means that step is
        // done.
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(PlatformDirector, TheFadeTransitionLastsHalfASecondAndBlocksTouchesUntilItEnds) {
    std::vector<std::string> log;
    director().runWithScene(StageScene::create(log, "old"));
    Scene* next = StageScene::create(log, "new");
    int touches = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&touches](Touch&) {
        ++touches;
        return true;
    };
    // Tied to the new scene, which has entered during the fade but must not hear touches before it
    // ends.
    director().eventDispatcher().addTouchListener(listener, next);

    director().replaceScene(TransitionFade::create(0.5f, next));
    frames(1);
    EXPECT_TRUE(director().isInTransition());
    // The change itself happens in the first frame, where the old scene leaves before the new one
    // enters; "new entered" has to wait for the end of the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"old enter", "old entered", "old exit", "new enter"}));
    frames(29);
    EXPECT_TRUE(director().isInTransition());
    tap({10, 10});
    EXPECT_EQ(touches, 0);
    frames(1);  // 30 frames after the first: 0.5 s
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(log.back(), "new entered");
    tap({10, 10});
    EXPECT_EQ(touches, 1);
    // The scenes log into this test's own vector: let them go while it lives.
    director().reset();
}

TEST_F(PlatformDirector, TheNewScenesActionsRunDuringTheFadeAndTheOldOnesStop) {
    Scene* old = runScene();
    Node* oldNode = Node::create();
    old->addChild(oldNode);
    oldNode->runAction(MoveBy::create(10, {600, 0}));
    Scene* next = Scene::create(Director::getInstance().getVisibleSize());
    Node* ball = Node::create();
    next->addChild(ball);
    // 0.25 s is 15 frames, which fit into the 16 run below even if the frame of the change gives
    // the ball no time. The old node makes 1 point a frame (600 points in 10 s) and would be at 16
    // if it had not been stopped.
    ball->runAction(MoveBy::create(0.25f, {100, 0}));
    director().replaceScene(TransitionFade::create(0.5f, next));
    frames(16);
    EXPECT_FLOAT_EQ(ball->getPositionX(), 100);
    EXPECT_NEAR(oldNode->getPositionX(), 1, 0.01);  // moved in the frame of the change only
}

// A test, a benchmark or the run loop's end puts the engine back as at
// start-up: nothing of what ran before may reach what runs next.
TEST_F(PlatformDirector, AResetPutsEverySubsystemBackAsAtStartUp) {
    Scene* scene = runScene();
    RefPtr<Node> kept(Node::create());  // outlives the reset
    scene->addChild(kept.get());
    kept->runAction(MoveBy::create(10, {600, 0}));
    kept->scheduleUpdate();
    auto listener = TouchListener::create();
    director().eventDispatcher().addTouchListener(listener, kept.get());
    frames(1);
    // From here to the reset no frame runs, so the task and the capture are still waiting when it
    // comes. The settings below are moved away from their defaults, for otherwise the checks would
    // pass without a reset.
    bool taskRan = false;
    director().performInMainThread([&taskRan] { taskRan = true; });
    bool captured = false;
    director().captureScreen([&captured](bool, const std::string&) { captured = true; }, "x.png");
    director().setClearColor({10, 20, 30, 255});
    director().setAnimationInterval(0.5f);
    director().view().setDesignResolutionSize(100, 100, ResolutionPolicy::FixedWidth);
    director().fileUtils().addSearchPath("extra");
    director().stopAnimation();

    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // The test's own reference keeps this node alive, so the count shows that the reset stopped
    // the action, not the node's death.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(listener->isActive());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_EQ(director().getClearColor(), (Color4B{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(director().fileUtils().getSearchPaths().empty());
    EXPECT_NE(director().view().getDesignResolutionSize(), (Size{100, 100}));
    // A new task and a frame give leftovers their chance: an old task still in the queue would set
    // taskRan here. The two flags are therefore read last.
    director().performInMainThread([] {});
    director().runFrame();
    EXPECT_FALSE(taskRan);
    EXPECT_FALSE(captured);
}

TEST_F(PlatformDirector, StoppedAnimationNeitherUpdatesNorDraws) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(1);
    int drawn = backend->renderer_.framesEnded;
    director().stopAnimation();
    // The move makes 1 point a frame. Stopped frames are not made up for later: one frame after
    // the restart the node is at 2, not at 32.
    frames(30);
    EXPECT_EQ(backend->renderer_.framesEnded, drawn);
    EXPECT_NEAR(node->getPositionX(), 1, 0.01);
    director().startAnimation();
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 2, 0.01);
    EXPECT_EQ(backend->renderer_.framesEnded, drawn + 1);
}

TEST_F(PlatformDirector, ACaptureWritesTheNextDrawnFrameAndThenCallsBack) {
    runScene();
    std::vector<std::string> results;
    director().captureScreen(
        [&results](bool ok, const std::string& path) {
            results.push_back((ok ? "ok " : "failed ") + path);
        },
        "/sdcard/screenshot.png");
    EXPECT_TRUE(results.empty());
    // Nothing is drawn while the animation is stopped, so the request stays pending for the next
    // drawn frame and is not reported as failed.
    director().stopAnimation();
    frames(2);
    EXPECT_TRUE(results.empty());
    director().startAnimation();
    frames(1);
    // Written meanwhile; reported as the next frame starts.
    EXPECT_TRUE(results.empty());
    frames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"ok /sdcard/screenshot.png"}));
    EXPECT_EQ(backend->renderer_.captures, (std::vector<std::string>{"/sdcard/screenshot.png"}));

    backend->renderer_.captureSucceeds = false;
    director().captureScreen(
        [this, &results](bool ok, const std::string&) {
            results.push_back(ok ? "ok" : "failed: " + director().captureFailure());
        },
        "/sdcard/screenshot.png");
    frames(2);
    EXPECT_EQ(results.back(), "failed: the frame cannot be read");
    EXPECT_EQ(results.size(), 2u);
}

// A window's frames go on while the picture is compressed and written; the
// callback, which hands the file on, hears of it only once it is whole, and
// captures report in the order they were asked for.
TEST_F(PlatformDirector, AWindowsCaptureReportsOnceItsFileIsWholeAndNoFrameWaitsForIt) {
    runScene();
    backend->timing = CaptureTiming::WhenWritten;
    // The gate holds the first file back until set_value is called. That the frames below return
    // before then shows that none of them waits for the writer.
    std::promise<void> gate;
    backend->renderer_.gate = gate.get_future().share();
    director().fileUtils().setSharedStorageMapper(
        [](const std::string& path) -> std::optional<std::string> {
            return path.find("..") == std::string::npos ? std::optional(path) : std::nullopt;
        });
    std::vector<std::string> results;
    auto record = [this, &results](bool ok, const std::string& path) {
        results.push_back((ok ? "ok " : "failed ") + path + director().captureFailure());
    };
    director().captureScreen(record, "/sdcard/screenshot.png");
    frames(1);
    // The mapper refuses this path, so there is nothing to write, yet its report has to queue
    // behind that of the first capture.
    director().captureScreen(record, "/sdcard/../escape.png");
    frames(5);
    EXPECT_TRUE(results.empty()) << "reported before its file was written";
    gate.set_value();
    director().waitForPictures();
    // The call-backs have run by the time waitForPictures returns. The reason for a failure is
    // appended without a space, and after a success it is empty.
    EXPECT_EQ(results,
              (std::vector<std::string>{
                  "ok /sdcard/screenshot.png",
                  "failed /sdcard/../escape.pngthe path leads out of the shared storage"}));
    EXPECT_EQ(backend->renderer_.captures, (std::vector<std::string>{"/sdcard/screenshot.png"}));
}

// A frame's picture is megabytes: it is freed on the thread that wrote it,
// not in the frame that hears it is written.
TEST_F(PlatformDirector, AWrittenPictureIsFreedOnTheWritersThread) {
    runScene();
    backend->timing = CaptureTiming::WhenWritten;
    bool written = false;
    director().captureScreen([&written](bool ok, const std::string&) { written = ok; },
                             "freed.png");
    frames(1);
    director().waitForPictures();
    EXPECT_TRUE(written);
    ASSERT_EQ(backend->renderer_.picturesFreedOn.size(), 1u);
    EXPECT_NE(backend->renderer_.picturesFreedOn[0], std::this_thread::get_id());
}

// A window reads a capture's pixels over the frames after it: a wait for the
// pictures, at the end of a run or on a reset, has them read first instead
// of waiting for frames that will not come.
TEST_F(PlatformDirector, AWaitForPicturesHasTheirPixelsReadFirst) {
    runScene();
    backend->timing = CaptureTiming::WhenWritten;
    backend->renderer_.readsLater = true;
    std::vector<std::string> results;
    auto record = [this, &results](bool ok, const std::string& path) {
        results.push_back((ok ? "ok " : "failed ") + path + director().captureFailure());
    };
    director().captureScreen(record, "ended.png");
    // Only the captured frame is run. With readsLater set, its pixels are still unread when the
    // wait begins, and no later frame comes to fetch them.
    frames(1);
    director().waitForPictures();
    EXPECT_EQ(results, std::vector<std::string>{"ok ended.png"});

    director().captureScreen(record, "reset.png");
    frames(1);
    // A reset has to finish the picture too: it appears among the captures although no frame
    // followed its own.
    director().reset();
    EXPECT_EQ(backend->renderer_.captures, (std::vector<std::string>{"ended.png", "reset.png"}));
}

TEST_F(PlatformDirector, SharedStorageCapturesGoWhereTheProgramMapsThem) {
    runScene();
    director().fileUtils().setSharedStorageMapper(
        [](const std::string& path) -> std::optional<std::string> {
            if (path.find("..") != std::string::npos) {
                return std::nullopt;
            }
            // Turns /sdcard/screenshot.png into data/sdcard/screenshot.png. The relative path
            // below would become datashots/local.png if it were mapped as well, so the list of
            // captures also shows that it is not.
            return "data" + path;
        });
    std::vector<std::string> results;
    auto record = [this, &results](bool ok, const std::string& path) {
        results.push_back(ok ? "ok " + path
                             : "failed " + path + ": " + director().captureFailure());
    };
    // The three requests are made before a frame runs. They are reported in this order, with the
    // refused one in the middle and not holding up the last.
    director().captureScreen(record, "/sdcard/screenshot.png");
    director().captureScreen(record, "/sdcard/../../escape.png");
    director().captureScreen(record, "shots/local.png");
    frames(2);
    // The game keeps seeing the device's path; only the file lands elsewhere.
    EXPECT_EQ(results,
              (std::vector<std::string>{"ok /sdcard/screenshot.png",
                                        "failed /sdcard/../../escape.png: the path leads out "
                                        "of the shared storage",
                                        "ok shots/local.png"}));
    EXPECT_EQ(backend->renderer_.captures,
              (std::vector<std::string>{"data/sdcard/screenshot.png", "shots/local.png"}));
}

TEST_F(PlatformDirector, UpdatesRunEveryFrameWithTheFrameInterval) {
    // Adds up the intervals it is given: 60 frames of 1/60 s come to 1 s, with a small tolerance
    // for the rounding of 60 float additions.
    struct Ticker : Node {
        float total = 0;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    Scene* scene = runScene();
    auto* ticker = createNode<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    frames(60);
    EXPECT_EQ(ticker->calls, 60);
    EXPECT_NEAR(ticker->total, 1.0f, 1e-4);
    ticker->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(ticker->calls, 60);
}

TEST_F(PlatformDirector, SearchPathsAreTriedInOrderFromTheSearchRoot) {
    writeResource("audio/tap.mp3");
    std::filesystem::create_directories(resourceRoot / "override");
    // An empty file will do, as only its place matters to the look-up. It lies beside res, not in
    // it, so it is out of reach until "override" is added.
    std::ofstream(resourceRoot / "override" / "dot.png") << "";
    writeResource("dot.png");
    FileUtils& files = director().fileUtils();
    EXPECT_EQ(files.fullPathForFilename("audio/tap.mp3"),
              (resourceRoot / "res/audio/tap.mp3").string());
    EXPECT_EQ(files.fullPathForFilename("dot.png"), (resourceRoot / "res/dot.png").string());
    // true puts the new path ahead of those already there, so the same name now leads to override;
    // behind them, res would still win.
    files.addSearchPath("override", true);
    EXPECT_EQ(files.fullPathForFilename("dot.png"), (resourceRoot / "override/dot.png").string());
    // A name that is not found gives an empty string, while an absolute path comes back unchanged.
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    std::string absolute = (resourceRoot / "res/dot.png").string();
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
}

TEST_F(PlatformDirector, ASpritesSizeIsItsPicturesPixelsOverTheContentScaleFactor) {
    writeResource("icon_target.png");
    // The backend reports this size for the picture. 300 pixels come out as 150 points, which is a
    // content scale factor of 2.
    backend->renderer_.pictureSizes["icon_target.png"] = {300, 300};
    Sprite* sprite = Sprite::create("icon_target.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{150, 150}));
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), (Size{0, 0}));
    empty->setTexture("icon_target.png");
    EXPECT_EQ(empty->getContentSize(), (Size{150, 150}));
}

TEST_F(PlatformDirector, TheAudioPlayerPlaysEffectsFoundInTheSearchPaths) {
    writeResource("audio/tap.mp3");
    AudioPlayer& audio = AudioPlayer::getInstance();
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);
    EXPECT_FLOAT_EQ(backend->audio_.effectsVolume, 1);

    audio.playEffect("audio/tap.mp3");
    // This file does not exist and its call never reaches the backend: three calls leave two
    // effects, and the one at index 1 is from the third call.
    audio.playEffect("audio/missing.mp3");
    audio.playEffect("audio/tap.mp3", 1.5f, -0.5f, 0.25f);
    ASSERT_EQ(backend->audio_.effects.size(), 2u);
    EXPECT_EQ(backend->audio_.effects[0].path, (resourceRoot / "res/audio/tap.mp3").string());
    EXPECT_FLOAT_EQ(backend->audio_.effects[0].pitch, 1);
    EXPECT_FLOAT_EQ(backend->audio_.effects[0].pan, 0);
    EXPECT_FLOAT_EQ(backend->audio_.effects[0].gain, 1);
    EXPECT_FLOAT_EQ(backend->audio_.effects[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(backend->audio_.effects[1].gain, 0.25f);

    // Even at volume 0, the pause and the resume are still passed on to the backend, once each.
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FLOAT_EQ(backend->audio_.effectsVolume, 0);
    EXPECT_FLOAT_EQ(backend->audio_.musicVolume, 0);
    EXPECT_EQ(backend->audio_.musicPauses, 1);
    EXPECT_EQ(backend->audio_.musicResumes, 1);
}

// The program and each test's stage own their director: none is reached
// before one is installed or after it has gone.
TEST(PlatformDirectorInstallation, TheDirectorIsReachedOnlyWhileOneIsInstalled) {
    // A plain TEST without the fixture, since this check needs a moment at which no director is
    // installed.
    EXPECT_THROW(Director::getInstance(), std::logic_error);
    {
        Director owned;
        // Declared after owned and so destroyed before it, which means getInstance cannot hand out
        // a director that has already gone.
        Director::Installation installed(owned);
        EXPECT_EQ(&Director::getInstance(), &owned);
    }
    EXPECT_THROW(Director::getInstance(), std::logic_error);
}

}  // namespace
}  // namespace lumi::testing
