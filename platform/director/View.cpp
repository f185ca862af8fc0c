#include "platform/director/View.h"

#include <algorithm>
#include <cmath>

namespace lumi {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void View::setGLContextAttrs(GLContextAttrs attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs View::getGLContextAttrs() {
    return contextAttrs();
}

void View::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    refit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    requestedDesignSize_ = {width, height};
    designSet_ = true;
    refit();
}

void View::refit() {
    if (!designSet_ || requestedDesignSize_.width <= 0 || frameSize_.width <= 0) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = scaleY_ = frameSize_.width / requestedDesignSize_.width;
    designSize_ = {requestedDesignSize_.width, std::ceil(frameSize_.height / scaleY_)};
}

Rect View::getViewport() const {
    float width = designSize_.width * scaleX_;
    float height = designSize_.height * scaleY_;
    return {{(frameSize_.width - width) / 2, (frameSize_.height - height) / 2}, {width, height}};
}

Size View::getSceneDesignSize() const {
    bool empty = sceneDesignSize_.width <= 0 || sceneDesignSize_.height <= 0;
    return empty ? designSize_ : sceneDesignSize_;
}

View::Fit View::fitFor(Size design) const {
    if (design == designSize_ || design.width <= 0 || design.height <= 0) {
        return {scaleX_, scaleY_, getViewport().origin};
    }
    // Whole, as large as the frame allows, the rest split evenly on both sides.
    float scale = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    return {scale,
            scale,
            {(frameSize_.width - design.width * scale) / 2,
             (frameSize_.height - design.height * scale) / 2}};
}

Vec2 View::frameToDesign(Vec2 pixels) const {
    Fit fit = fitFor(getSceneDesignSize());
    return {(pixels.x - fit.origin.x) / fit.scaleX,
            (frameSize_.height - pixels.y - fit.origin.y) / fit.scaleY};
}

Vec2 View::designToFrame(Vec2 points) const {
    return designToFrameTransform().apply(points);
}

Transform View::designToFrameTransform() const {
    return designToFrameTransform(getSceneDesignSize());
}

Transform View::designToFrameTransform(Size design) const {
    Fit fit = fitFor(design);
    return {fit.scaleX, 0, 0, -fit.scaleY, fit.origin.x, frameSize_.height - fit.origin.y};
}

}  // namespace lumi
