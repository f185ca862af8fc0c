#include "platform/director/Director.h"

#include <stdexcept>
#include <utility>

#include "platform/base/Ref.h"
#include "platform/device/Backend.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Scene.h"
#include "platform/render/DrawContext.h"

namespace lumi {

namespace {

Director*& installed() {
    static Director* director = nullptr;
    return director;
}

}  // namespace

Director& Director::getInstance() {
    if (installed() == nullptr) {
        throw std::logic_error("the director is used before one is installed");
    }
    return *installed();
}

Director::Installation::Installation(Director& director) : installed_(installed(), &director) {}

// Sound sits below the director, so the one player is found from here.
AudioPlayer& AudioPlayer::getInstance() {
    return Director::getInstance().audioPlayer();
}

Director::Director() {
    connect();
}

void Director::connect() {
    eventDispatcher_.setStage(&stage_);
}

Director::~Director() {
    reset();
}

void Director::reset() {
    finishTransition();
    retire(std::move(runningScene_));
    nextScene_ = nullptr;
    AutoreleasePool::instance().drain();
    static_cast<DirectorSubsystems&>(*this) = DirectorSubsystems{};
    connect();
    setBackend(nullptr);
}

void Director::setBackend(Backend* backend) {
    backend_ = backend;
    if (backend_ != nullptr) {
        view_.setFrameSize(backend_->frameSize());
    }
    textureCache_.attach(getRenderer(), &fileUtils_);
    audioPlayer_.attach(
        backend_ != nullptr ? &backend_->audio() : nullptr,
        [this](const std::string& name) { return fileUtils_.fullPathForFilename(name); });
}

Renderer* Director::getRenderer() const {
    return backend_ != nullptr ? &backend_->renderer() : nullptr;
}

void Director::performInMainThread(std::function<void()> task) {
    taskQueue_.perform(std::move(task));
}

void Director::performInMainThread(std::function<void()> task, Ref* keepAlive) {
    // The queue copies its tasks; the copies share the one handle.
    performInMainThread([held = RefPtr<Ref>(keepAlive), task = std::move(task)] { task(); });
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
    if (runningScene_ == nullptr) {
        applyNextScene();
    }
}

void Director::replaceScene(Scene* scene) {
    if (scene != nullptr) {
        nextScene_.reset(scene);
        nextSceneDesign_ = {};
    }
}

void Director::applyNextScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    // A change asked for during a transition lets that one end first.
    finishTransition();
    RefPtr<Scene> old = std::exchange(runningScene_, std::move(nextScene_));
    outgoingDesign_ = view_.getSceneDesignSize();
    view_.setSceneDesignSize(nextSceneDesign_);
    enterRunningScene(std::move(old));
}

void Director::enterRunningScene(RefPtr<Scene> old) {
    runningScene_->joinStage(stage_);
    transition_.reset(dynamic_cast<TransitionFade*>(runningScene_.get()));
    if (transition_ != nullptr) {
        // The fade takes the old scene off the stage itself, halfway through.
        eventDispatcher_.setEnabled(false);
        transition_->onEnter();
        transition_->begin(old.get());
        return;
    }
    retire(std::move(old));
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::retire(RefPtr<Scene> scene) {
    if (scene == nullptr) {
        return;
    }
    scene->onExit();
    scene->cleanup();
    // Freed when this frame is over, not in the middle of it.
    scene.autorelease();
}

void Director::stepTransition(double dt) {
    if (transition_ == nullptr) {
        return;
    }
    transition_->advance(dt);
    if (!transition_->isFinished()) {
        return;
    }
    RefPtr<TransitionFade> ended = std::move(transition_);
    runningScene_ = ended->finish();
    ended->onExit();
    ended.autorelease();
    eventDispatcher_.setEnabled(true);
    runningScene_->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    if (transition_ != nullptr) {
        stepTransition(transition_->getDuration());
    }
}

void Director::captureScreen(CaptureCallback done, const std::string& path) {
    std::optional<std::string> file = fileUtils_.writablePath(path);
    captures_.push_back({std::move(done), path, file.value_or(""), false, {}});
}

void Director::handleTouch(TouchPhase phase, Vec2 framePixels) {
    if (transition_ != nullptr) {
        return;
    }
    eventDispatcher_.dispatchTouch(runningScene_.get(), phase, view_.frameToDesign(framePixels));
}

void Director::handleKey(const std::string& key) {
    if (transition_ != nullptr) {
        return;
    }
    eventDispatcher_.dispatchKey(runningScene_.get(), key);
}

void Director::startFrame() {
    ++frames_;
    taskQueue_.setCurrentFrame(frames_);
    followFrame();
    // Before the frame's input: a popup asked for in the last frame is built
    // by then, so a tap in this frame meets it rather than what it covers.
    if (settings_.animating) {
        taskQueue_.runTasksFor(frames_);
    }
}

void Director::followFrame() {
    if (backend_ == nullptr || backend_->frameSize() == view_.frameSize()) {
        return;
    }
    // What is on stage or handed over keeps the space it was laid out in.
    view_.setSceneDesignSize(view_.getSceneDesignSize());
    if (nextScene_ != nullptr && nextSceneDesign_ == Size{}) {
        nextSceneDesign_ = view_.getDesignResolutionSize();
    }
    view_.setFrameSize(backend_->frameSize());
    if (settings_.frameChangeListener) {
        settings_.frameChangeListener(view_.frameSize());
    }
}

void Director::finishFrame() {
    if (settings_.animating) {
        scheduler_.update(settings_.animationInterval);
        actionManager_.update(settings_.animationInterval);
        stepTransition(settings_.animationInterval);
        applyNextScene();
        drawScene();
    }
    AutoreleasePool::instance().drain();
}

void Director::runFrame() {
    startFrame();
    finishFrame();
}

void Director::drawScene() {
    Renderer* renderer = getRenderer();
    if (renderer == nullptr) {
        finishCaptures(false);
        return;
    }
    renderer->beginFrame(settings_.clearColor);
    DrawContext context(*renderer);
    bool outgoing = transition_ != nullptr && transition_->showsOutScene();
    Size shown = outgoing ? outgoingDesign_ : view_.getSceneDesignSize();
    Transform designToFrame = view_.designToFrameTransform(shown);
    if (transition_ != nullptr) {
        transition_->drawScenes(context, designToFrame, shown);
    } else if (runningScene_ != nullptr) {
        runningScene_->visit(context, designToFrame, 255);
    }
    if (shown != view_.getDesignResolutionSize()) {
        drawBars(context, designToFrame.applyToRect({{0, 0}, shown}));
    }
    for (PendingCapture& capture : captures_) {
        capture.succeeded = !capture.file.empty() && renderer->capturePng(capture.file);
        if (capture.file.empty()) {
            capture.failure = "the path leads out of the shared storage";
        } else if (!capture.succeeded) {
            capture.failure = renderer->captureFailure();
        }
    }
    renderer->endFrame();
    finishCaptures(true);
}

void Director::drawBars(DrawContext& context, Rect shown) {
    // What a scene draws past its own edges (a ball rolling out) stays out of
    // the bars around it.
    Size frame = view_.frameSize();
    float right = shown.origin.x + shown.size.width;
    float bottom = shown.origin.y + shown.size.height;
    Rect bars[] = {{{0, 0}, {shown.origin.x, frame.height}},
                   {{right, 0}, {frame.width - right, frame.height}},
                   {{0, 0}, {frame.width, shown.origin.y}},
                   {{0, bottom}, {frame.width, frame.height - bottom}}};
    for (const Rect& bar : bars) {
        if (bar.size.width > 0 && bar.size.height > 0) {
            context.drawSolidRect({}, bar, settings_.clearColor);
        }
    }
}

void Director::finishCaptures(bool drawn) {
    // Callbacks may ask for the next capture; that one waits for the next frame.
    std::vector<PendingCapture> finished;
    finished.swap(captures_);
    for (PendingCapture& capture : finished) {
        captureFailure_ = drawn ? capture.failure : "no frame was drawn";
        if (capture.done) {
            capture.done(drawn && capture.succeeded, capture.path);
        }
    }
    captureFailure_.clear();
}

}  // namespace lumi
