#include "platform/director/View.h"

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

Vec2 View::frameToDesign(Vec2 pixels) const {
    Rect viewport = getViewport();
    return {(pixels.x - viewport.origin.x) / scaleX_,
            (frameSize_.height - pixels.y - viewport.origin.y) / scaleY_};
}

Vec2 View::designToFrame(Vec2 points) const {
    return designToFrameTransform().apply(points);
}

Transform View::designToFrameTransform() const {
    Rect viewport = getViewport();
    return {scaleX_, 0, 0, -scaleY_, viewport.origin.x, frameSize_.height - viewport.origin.y};
}

}  // namespace lumi
