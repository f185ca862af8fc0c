/*
 * Fades from one scene to another: begin exits the outgoing scene and enters the incoming one,
 * advance adds up the time, drawScenes paints the scene of the current half under the colour, and
 * finish gives the incoming scene back.
 */
#include "platform/director/TransitionFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/DrawContext.h"

namespace lumi {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    if (scene == nullptr) {
        return nullptr;
    }
    return createNode<TransitionFade>(duration, scene, color);
}

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : duration_(duration), color_(color), inScene_(scene) {
    setContentSize(scene->getContentSize());
}

void TransitionFade::begin(Scene* outScene) {
    outScene_.reset(outScene);
    if (outScene_ != nullptr) {
        outScene_->onExit();
    }
    if (getStage() != nullptr) {
        inScene_->joinStage(*getStage());
    }
    inScene_->onEnter();
}

void TransitionFade::advance(double dt) {
    elapsed_ += dt;
}

bool TransitionFade::isFinished() const {
    // The small allowance ends the fade even when summed frame times fall just short of the
    // duration.
    return elapsed_ + 1e-6 >= duration_;
}

RefPtr<Scene> TransitionFade::finish() {
    if (outScene_ != nullptr) {
        outScene_->cleanup();
        outScene_.autorelease();
    }
    // Moving the reference out leaves inScene_ null, so the fade cannot be drawn with it
    // afterwards.
    return std::move(inScene_);
}

bool TransitionFade::showsOutScene() const {
    double half = duration_ / 2;
    return elapsed_ < half;
}

void TransitionFade::drawScenes(DrawContext& context, const Transform& designToFrame, Size design) {
    double half = duration_ / 2;
    bool firstHalf = showsOutScene();
    Scene* shown = (firstHalf ? outScene_ : inScene_).get();
    // With a duration of 1, cover is 0.5 at 0.25, 1 at 0.5 and 0.5 again at 0.75. A zero duration
    // gives no cover rather than a division by zero.
    double cover = half > 0 ? (firstHalf ? elapsed_ / half : 2 - elapsed_ / half) : 0;
    cover = std::clamp(cover, 0.0, 1.0);
    if (shown != nullptr) {
        shown->visit(context, designToFrame, 255);
    }
    auto alpha = static_cast<std::uint8_t>(std::lround(cover * 255));
    context.drawSolidRect(designToFrame, {{0, 0}, design}, {color_.r, color_.g, color_.b, alpha});
}

}  // namespace lumi
