#include "platform/director/Director.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Ref.h"
#include "platform/device/Backend.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Scene.h"
#include "platform/render/DrawContext.h"

namespace lumi {

namespace {

bool& instanceAlive() {
    static bool alive = false;
    return alive;
}

// Empty where the two do not meet.
Rect overlap(Rect a, Rect b) {
    float left = std::max(a.origin.x, b.origin.x);
    float top = std::max(a.origin.y, b.origin.y);
    float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    float bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, top}, {std::max(0.0f, right - left), std::max(0.0f, bottom - top)}};
}

}  // namespace

Director& Director::getInstance() {
    static Director director;
    instanceAlive() = true;
    return director;
}

bool Director::hasInstance() {
    return instanceAlive();
}

// Sound sits below the director, so the one player is found from here.
AudioPlayer& AudioPlayer::getInstance() {
    return Director::getInstance().audioPlayer();
}

Director::~Director() {
    reset();
    instanceAlive() = false;
}

void Director::reset() {
    finishTransition();
    retire(std::move(runningScene_));
    nextScene_ = nullptr;
    AutoreleasePool::instance().drain();
    actionManager_.removeAll();
    scheduler_.removeAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setEnabled(true);
    taskQueue_ = TaskQueue{};
    captures_.clear();
    touchInBars_ = false;
    fileUtils_ = FileUtils{};
    view_ = View{};
    audioPlayer_ = AudioPlayer{};
    setBackend(nullptr);
    settings_ = Settings{};
    frames_ = 0;
}

void Director::setBackend(Backend* backend) {
    backend_ = backend;
    if (backend_ != nullptr) {
        view_.setSurfaceSize(backend_->frameSize());
    }
    textureCache_.attach(getRenderer(), &fileUtils_);
    audioPlayer_.attach(
        backend_ != nullptr ? &backend_->audio() : nullptr,
        [this](const std::string& name) { return fileUtils_.fullPathForFilename(name); });
}

void Director::forgetNode(const Node* node) {
    actionManager_.removeAllActionsFromTarget(node);
    eventDispatcher_.removeListenersForNode(node);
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
        nextScene_ = scene;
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
    transition_ = dynamic_cast<TransitionFade*>(runningScene_.get());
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

void Director::captureScreen(CaptureCallback done, const std::string& path, CaptureArea area) {
    std::optional<std::string> file = fileUtils_.writablePath(path);
    captures_.push_back({std::move(done), path, file.value_or(""), area, false, {}});
}

void Director::handleTouch(TouchPhase phase, Vec2 framePixels) {
    Vec2 points = view_.frameToDesign(framePixels);
    if (phase == TouchPhase::Began) {
        // The bars beside the scene are no part of it: a touch that begins
        // there touches nothing until it ends.
        touchInBars_ = !Rect{{0, 0}, view_.getSceneDesignSize()}.contains(points);
    }
    if (transition_ != nullptr || touchInBars_) {
        return;
    }
    eventDispatcher_.dispatchTouch(runningScene_, phase, points);
}

void Director::handleKey(const std::string& key) {
    if (transition_ != nullptr) {
        return;
    }
    eventDispatcher_.dispatchKey(runningScene_, key);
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
    if (backend_ == nullptr || backend_->frameSize() == view_.surfaceSize()) {
        return;
    }
    // What is on stage or handed over keeps the space it was laid out in.
    view_.setSceneDesignSize(view_.getSceneDesignSize());
    if (nextScene_ != nullptr && nextSceneDesign_ == Size{}) {
        nextSceneDesign_ = view_.getDesignResolutionSize();
    }
    view_.setSurfaceSize(backend_->frameSize());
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
    Rect shownRect = designToFrame.applyToRect({{0, 0}, shown});
    if (shown != view_.getDesignResolutionSize()) {
        drawBars(context, shownRect, {{0, 0}, view_.surfaceSize()});
    } else if (view_.hasBars()) {
        // The clear has painted the bars already, and they are there in
        // every frame: only what the scene drew into them needs covering.
        drawBars(context, shownRect, context.drawnBounds());
    }
    for (PendingCapture& capture : captures_) {
        if (capture.file.empty()) {
            capture.failure = "the path leads out of the shared storage";
            continue;
        }
        capture.succeeded = capture.area == CaptureArea::Scene
                                ? renderer->capturePng(capture.file, pixelsCovered(shownRect))
                                : renderer->capturePng(capture.file);
        if (!capture.succeeded) {
            capture.failure = renderer->captureFailure();
        }
    }
    renderer->endFrame();
    finishCaptures(true);
}

void Director::drawBars(DrawContext& context, Rect shown, Rect within) {
    // What a scene draws past its own edges (a ball rolling out) stays out of
    // the bars around it.
    Size frame = view_.surfaceSize();
    float right = shown.origin.x + shown.size.width;
    float bottom = shown.origin.y + shown.size.height;
    Rect bars[] = {{{0, 0}, {shown.origin.x, frame.height}},
                   {{right, 0}, {frame.width - right, frame.height}},
                   {{0, 0}, {frame.width, shown.origin.y}},
                   {{0, bottom}, {frame.width, frame.height - bottom}}};
    for (const Rect& whole : bars) {
        Rect bar = overlap(whole, within);
        if (bar.size.width > 0 && bar.size.height > 0) {
            context.drawSolidRect({}, bar, settings_.clearColor);
        }
    }
}

PixelRect Director::pixelsCovered(Rect shown) const {
    // A pixel belongs to the scene when its centre does, as the rasteriser
    // decides.
    Size surface = view_.surfaceSize();
    auto edge = [](float at, float limit) {
        return static_cast<int>(std::clamp(std::lround(at), 0L, std::lround(limit)));
    };
    int left = edge(shown.origin.x, surface.width);
    int top = edge(shown.origin.y, surface.height);
    int right = edge(shown.origin.x + shown.size.width, surface.width);
    int bottom = edge(shown.origin.y + shown.size.height, surface.height);
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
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
