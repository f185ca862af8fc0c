#include "platform/director/Director.h"

#include <memory>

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

}  // namespace

Director& Director::getInstance() {
    static Director director;
    instanceAlive() = true;
    return director;
}

bool Director::hasInstance() {
    return instanceAlive();
}

Director::~Director() {
    reset();
    instanceAlive() = false;
}

void Director::reset() {
    if (transition_ != nullptr) {
        stepTransition(transition_->getDuration());
    }
    Scene* running = runningScene_;
    Scene* next = nextScene_;
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    if (running != nullptr) {
        running->onExit();
        running->cleanup();
        running->release();
    }
    if (next != nullptr) {
        next->release();
    }
    AutoreleasePool::instance().drain();
    actionManager_.removeAll();
    scheduler_.removeAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setEnabled(true);
    taskQueue_.clear();
    captures_.clear();
    fileUtils_ = FileUtils{};
    view_ = View{};
    audioPlayer_ = AudioPlayer{};
    setBackend(nullptr);
    contentScaleFactor_ = 2;
    animationInterval_ = 1.0f / 60;
    clearColor_ = {0, 0, 0, 255};
    animating_ = true;
    frames_ = 0;
    taskQueue_.setCurrentFrame(0);
}

void Director::setBackend(Backend* backend) {
    backend_ = backend;
    if (backend_ != nullptr) {
        view_.setFrameSize(backend_->frameSize());
    }
    textureCache_.attach(getRenderer(), &fileUtils_);
    audioPlayer_.attach(backend_ != nullptr ? &backend_->audio() : nullptr, &fileUtils_);
}

Renderer* Director::getRenderer() const {
    return backend_ != nullptr ? &backend_->renderer() : nullptr;
}

void Director::performInMainThread(std::function<void()> task) {
    taskQueue_.perform(std::move(task));
}

void Director::performInMainThread(std::function<void()> task, Ref* keepAlive) {
    if (keepAlive == nullptr) {
        performInMainThread(std::move(task));
        return;
    }
    keepAlive->retain();
    // The queue copies its tasks, so the reference is shared by the copies and
    // given back when the last of them is gone.
    std::shared_ptr<Ref> held(keepAlive, [](Ref* object) { object->release(); });
    performInMainThread([held = std::move(held), task = std::move(task)] { task(); });
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || runningScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    setRunningScene(scene);
}

void Director::setRunningScene(Scene* scene) {
    runningScene_ = scene;
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        transition_ = transition;
        eventDispatcher_.setEnabled(false);
        transition_->onEnter();
        transition_->begin(nullptr);
        return;
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::applyNextScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    // A change asked for during a transition lets that one end first.
    if (transition_ != nullptr) {
        stepTransition(transition_->getDuration());
    }
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    runningScene_ = next;
    if (auto* transition = dynamic_cast<TransitionFade*>(next)) {
        transition_ = transition;
        eventDispatcher_.setEnabled(false);
        transition_->onEnter();
        transition_->begin(old);
        if (old != nullptr) {
            old->release();
        }
        return;
    }
    if (old != nullptr) {
        old->onExit();
        old->cleanup();
        old->autorelease();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::stepTransition(double dt) {
    if (transition_ == nullptr) {
        return;
    }
    transition_->advance(dt);
    if (!transition_->isFinished()) {
        return;
    }
    TransitionFade* ended = transition_;
    transition_ = nullptr;
    Scene* incoming = ended->finish();
    ended->onExit();
    ended->autorelease();
    runningScene_ = incoming;
    eventDispatcher_.setEnabled(true);
    incoming->onEnterTransitionDidFinish();
}

void Director::captureScreen(CaptureCallback done, const std::string& path) {
    std::optional<std::string> file = fileUtils_.writablePath(path);
    captures_.push_back({std::move(done), path, file.value_or("")});
}

void Director::handleTouch(TouchPhase phase, Vec2 framePixels) {
    if (transition_ != nullptr) {
        return;
    }
    eventDispatcher_.dispatchTouch(runningScene_, phase, view_.frameToDesign(framePixels));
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
}

void Director::finishFrame() {
    if (animating_) {
        taskQueue_.runTasksFor(frames_);
        scheduler_.update(animationInterval_);
        actionManager_.update(animationInterval_);
        stepTransition(animationInterval_);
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
    renderer->beginFrame(clearColor_);
    DrawContext context(*renderer);
    Transform designToFrame = view_.designToFrameTransform();
    if (transition_ != nullptr) {
        transition_->drawScenes(context, designToFrame);
    } else if (runningScene_ != nullptr) {
        runningScene_->visit(context, designToFrame, 255);
    }
    for (PendingCapture& capture : captures_) {
        capture.succeeded = !capture.file.empty() && renderer->capturePng(capture.file);
    }
    renderer->endFrame();
    finishCaptures(true);
}

void Director::finishCaptures(bool drawn) {
    // Callbacks may ask for the next capture; that one waits for the next frame.
    std::vector<PendingCapture> finished;
    finished.swap(captures_);
    for (PendingCapture& capture : finished) {
        if (capture.done) {
            capture.done(drawn && capture.succeeded, capture.path);
        }
    }
}

}  // namespace lumi
