#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/actions/ActionManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/base/Color.h"
#include "platform/base/Installed.h"
#include "platform/base/RefPtr.h"
#include "platform/director/FileUtils.h"
#include "platform/director/PictureWriter.h"
#include "platform/director/TaskQueue.h"
#include "platform/director/TextureCache.h"
#include "platform/director/View.h"
#include "platform/input/EventDispatcher.h"
#include "platform/nodes/Scheduler.h"
#include "platform/nodes/Stage.h"

namespace lumi {

class Backend;
class DrawContext;
class Node;
class Ref;
class Renderer;
class Scene;
class TransitionFade;

// The director's subsystems and the state of its frames, all that reset()
// makes afresh: a subsystem added here is reset with the others, by nobody's
// list.
struct DirectorSubsystems {
    using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;
    // The scene on screen, as a phone's screen shows it (without bars), or
    // the whole frame.
    enum class CaptureArea { Scene, WholeFrame };

    struct PendingCapture {
        CaptureCallback done;
        std::string path;  // as asked, and as the callback reports it
        std::string file;  // where it is written; empty when the path was refused
        CaptureArea area;
    };

    // What the game may change; the defaults are here alone.
    struct Settings {
        float contentScaleFactor = 2;
        float animationInterval = 1.0f / 60;
        Color4B clearColor{0, 0, 0, 255};
        bool animating = true;
        std::function<void(Size)> frameChangeListener;
    };

    View view_;
    Settings settings_;
    FileUtils fileUtils_;
    TextureCache textureCache_;
    ActionManager actionManager_;
    Scheduler scheduler_;
    EventDispatcher eventDispatcher_;
    AudioPlayer audioPlayer_;
    TaskQueue taskQueue_;
    std::vector<PendingCapture> captures_;
    std::uint64_t frames_ = 0;
    bool touchInBars_ = false;
};

// The one owner of the running scene and of the engine's services, driven one
// frame at a time by the run loop (or by a test). The program, or a test's
// stage, owns one and installs it for the screens while it runs.
class Director : private DirectorSubsystems {
  public:
    using CaptureCallback = DirectorSubsystems::CaptureCallback;
    using CaptureArea = DirectorSubsystems::CaptureArea;

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The installed director. Throws std::logic_error while none is
    // installed, which is a fault of the program.
    static Director& getInstance();

    // Installs a director for as long as it lives.
    class Installation {
      public:
        explicit Installation(Director& director);

      private:
        Installed<Director> installed_;
    };

    // Drops the scenes, actions, listeners, tasks, caches and settings, as at
    // start-up. The back end stays detached until set again.
    void reset();

    // The platform to draw and play through; null detaches it. The view takes
    // the back end's frame size, and follows it when it changes: see
    // startFrame.
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }
    Renderer* getRenderer() const;

    View& view() { return view_; }
    const View& view() const { return view_; }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    // Pixels of our pictures per point: they are drawn at twice their size.
    float getContentScaleFactor() const { return settings_.contentScaleFactor; }
    void setContentScaleFactor(float factor) { settings_.contentScaleFactor = factor; }
    void setAnimationInterval(float seconds) { settings_.animationInterval = seconds; }
    float getAnimationInterval() const { return settings_.animationInterval; }
    void setClearColor(Color4B color) { settings_.clearColor = color; }
    Color4B getClearColor() const { return settings_.clearColor; }
    // Called with the new frame in pixels when the back end's frame changes,
    // after the view has refitted and before anything else of that frame.
    void setFrameChangeListener(std::function<void(Size frame)> listener) {
        settings_.frameChangeListener = std::move(listener);
    }

    FileUtils& fileUtils() { return fileUtils_; }
    TextureCache& textureCache() { return textureCache_; }
    ActionManager& actionManager() { return actionManager_; }
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& eventDispatcher() { return eventDispatcher_; }
    AudioPlayer& audioPlayer() { return audioPlayer_; }

    // Runs the task at the start of the next frame. Call it on the main thread
    // only: nothing in the engine is threaded, and reference counts are not
    // atomic.
    void performInMainThread(std::function<void()> task);
    // The same for a task that adopts a node made now, such as a popup built
    // and added to the screen next frame. The pool lets go of unowned nodes
    // at the end of this frame, before the task runs, so keepAlive is held
    // until the task has run (or has been dropped by a reset).
    void performInMainThread(std::function<void()> task, Ref* keepAlive);

    // Scenes. runWithScene shows the first scene at once; replaceScene swaps
    // the running scene before the next drawing (hand it a TransitionFade for
    // a fade). The new scene's touch handling starts when a transition ends.
    // A scene keeps the design space it was handed over in: when the frame
    // changes under it, it is drawn whole and centred in the new frame, with
    // bars of the clear colour, and touches reach it through the same fit.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The transition while one runs.
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }

    // While stopped, frames neither update nor draw.
    void stopAnimation() { settings_.animating = false; }
    void startAnimation() { settings_.animating = true; }
    bool isAnimating() const { return settings_.animating; }

    // Writes the next drawn frame to a PNG file and then calls done with the
    // outcome and the path, on the main thread, at the start of a later
    // frame: once the file is whole, or the write has failed. That frame's
    // pixels are read back (by a window, over the frames after it); the back
    // end's CaptureTiming says where they are compressed and written, and
    // how long the callback waits.
    // Shared-storage paths go where FileUtils maps them.
    void captureScreen(CaptureCallback done, const std::string& path,
                       CaptureArea area = CaptureArea::Scene);
    // While done runs for a capture that failed: why, as a phrase.
    const std::string& captureFailure() const { return captureFailure_; }
    // Waits for every picture being written and calls back for each: at the
    // end of a run, so that a capture's callback learns that its file is
    // whole before the program exits.
    void waitForPictures();

    // Input as the platform reports it, in frame pixels from the top-left.
    // A touch that begins in the bars beside the scene reaches nothing.
    void handleTouch(TouchPhase phase, Vec2 framePixels);
    void handleKey(const std::string& key);

    // One frame is startFrame (a changed frame from the back end, so that
    // everything made in the frame is laid out for it, then the tasks queued
    // in earlier frames), then input, then finishFrame: updates, actions,
    // scene change, drawing, capture, then the autorelease pool is drained.
    // runFrame does both halves with no input.
    void startFrame();
    void finishFrame();
    void runFrame();
    std::uint64_t getTotalFrames() const { return frames_; }

  private:
    // Links the subsystems made afresh to each other.
    void connect();
    void followFrame();
    void applyNextScene();
    void enterRunningScene(RefPtr<Scene> old);
    void retire(RefPtr<Scene> scene);
    void stepTransition(double dt);
    void finishTransition();
    void drawScene();
    // The bars beside the shown scene, as far as they lie within the given
    // part of the frame.
    void drawBars(DrawContext& context, Rect shown, Rect within);
    PixelRect pixelsCovered(Rect shown) const;
    void writeCaptures(Renderer* renderer, PixelRect scenePart);
    PictureWriter::Outcome writeCapture(const std::string& file,
                                        const std::shared_ptr<const FramePicture>& picture,
                                        const std::string& readFailure);
    void reportWrittenCaptures(bool waitForAll);
    // Before a wait for pictures: the renderer may read them over frames
    // that would never come.
    void finishReads();

    struct WritingCapture {
        CaptureCallback done;
        std::string path;
        PictureWriter::Outcome outcome;
    };

    Backend* backend_ = nullptr;
    // What the nodes of the scenes shown here run through; each scene gets it
    // as it is shown. Through it, nodes need not know the input floor above
    // them, nor the director.
    Stage stage_{actionManager_, scheduler_,
                 [this](const Node* node) { eventDispatcher_.removeListenersForNode(node); }};

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    // Empty while the scene follows the view's design space.
    Size nextSceneDesign_;
    // While a fade runs it is the running scene too.
    RefPtr<TransitionFade> transition_;
    Size outgoingDesign_;
    // In the order they were asked for, which is the order they report in.
    std::deque<WritingCapture> writing_;
    std::string captureFailure_;
    // Declared last, so that it finishes its pictures before anything else
    // of the director goes.
    PictureWriter pictureWriter_;
};

}  // namespace lumi
