#include "platform/director/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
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

// Empty where the two do not meet.
Rect overlap(Rect a, Rect b) {
    float left = std::max(a.origin.x, b.origin.x);
    float top = std::max(a.origin.y, b.origin.y);
    float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    float bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, top}, {std::max(0.0f, right - left), std::max(0.0f, bottom - top)}};
}

PictureWriter::Outcome readyOutcome(std::optional<std::string> failure) {
    std::promise<std::optional<std::string>> promise;
    promise.set_value(std::move(failure));
    return promise.get_future();
}

bool isReady(const PictureWriter::Outcome& outcome) {
    return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
    // No file may still be being written once the run that asked for it is
    // over; the callbacks go unheard, as queued tasks do.
    finishReads();
    for (WritingCapture& capture : writing_) {
        capture.outcome.wait();
    }
    writing_.clear();
    static_cast<DirectorSubsystems&>(*this) = DirectorSubsystems{};
    connect();
    setBackend(nullptr);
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

Renderer* Director::getRenderer() const {
    return backend_ != nullptr ? &backend_->renderer() : nullptr;
}

void Director::finishReads() {
    if (Renderer* renderer = getRenderer()) {
        renderer->finishReads();
    }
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

void Director::captureScreen(CaptureCallback done, const std::string& path, CaptureArea area) {
    std::optional<std::string> file = fileUtils_.writablePath(path);
    captures_.push_back({std::move(done), path, file.value_or(""), area});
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
    eventDispatcher_.dispatchTouch(runningScene_.get(), phase, points);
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
        bool waitForAll =
            backend_ != nullptr && backend_->captureTiming() == CaptureTiming::NextFrame;
        reportWrittenCaptures(waitForAll);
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
        writeCaptures(nullptr, {});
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
    if (!captures_.empty()) {
        writeCaptures(renderer, pixelsCovered(shownRect));
    }
    renderer->endFrame();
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

void Director::writeCaptures(Renderer* renderer, PixelRect scenePart) {
    // Read back once for each area asked for, however many captures the
    // frame has; without a renderer no frame was drawn to read.
    struct Reading {
        std::optional<PixelRect> part;
        bool done = false;
        std::shared_ptr<const FramePicture> picture;
        std::string failure = "no frame was drawn";
    };
    Reading scene;
    scene.part = scenePart;
    Reading whole;
    for (PendingCapture& capture : captures_) {
        Reading& reading = capture.area == CaptureArea::Scene ? scene : whole;
        if (renderer != nullptr && !reading.done && !capture.file.empty()) {
            reading.picture = renderer->readFrame(reading.part);
            reading.failure = reading.picture == nullptr ? renderer->captureFailure() : "";
            reading.done = true;
        }
        writing_.push_back({std::move(capture.done), std::move(capture.path),
                            writeCapture(capture.file, reading.picture, reading.failure)});
    }
    captures_.clear();
}

PictureWriter::Outcome Director::writeCapture(const std::string& file,
                                              const std::shared_ptr<const FramePicture>& picture,
                                              const std::string& readFailure) {
    if (file.empty()) {
        return readyOutcome("the path leads out of the shared storage");
    }
    if (picture == nullptr) {
        return readyOutcome(readFailure);
    }
    if (backend_->captureTiming() == CaptureTiming::InFrame) {
        return readyOutcome(picture->writePng(file));
    }
    return pictureWriter_.write(picture, file);
}

void Director::waitForPictures() {
    reportWrittenCaptures(true);
}

void Director::reportWrittenCaptures(bool waitForAll) {
    // Only what was written by now reports: a callback may ask for the next
    // capture, which waits for the next drawn frame.
    if (waitForAll) {
        finishReads();
    }
    std::size_t due = 0;
    while (due < writing_.size() && (waitForAll || isReady(writing_[due].outcome))) {
        ++due;
    }
    std::deque<WritingCapture> finished(std::make_move_iterator(writing_.begin()),
                                        std::make_move_iterator(writing_.begin() + due));
    writing_.erase(writing_.begin(), writing_.begin() + due);
    for (WritingCapture& capture : finished) {
        std::optional<std::string> failure = capture.outcome.get();
        captureFailure_ = failure.value_or("");
        if (capture.done) {
            capture.done(!failure, capture.path);
        }
    }
    captureFailure_.clear();
}

}  // namespace lumi
