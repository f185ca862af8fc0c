/*
 * Fits the design space into the surface and converts points between them. A change of surface,
 * requested design or widest aspect runs refit, which derives the scale, frame and design size.
 * Drawing and touches both take their fit from fitFor, so a touch lands on what is drawn there,
 * even for a scene that keeps another design size.
 */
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

void View::setSurfaceSize(Size pixels) {
    surfaceSize_ = pixels;
    refit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    requestedDesignSize_ = {width, height};
    designSet_ = true;
    refit();
}

void View::setWidestAspect(float widthOverHeight) {
    widestAspect_ = widthOverHeight;
    refit();
}

bool View::widerThanWidest() const {
    // A widest aspect of zero or less sets no limit.
    return widestAspect_ > 0 && requestedDesignSize_.height > 0 &&
           surfaceSize_.width > surfaceSize_.height * widestAspect_;
}

void View::refit() {
    frameSize_ = surfaceSize_;
    if (!designSet_ || requestedDesignSize_.width <= 0 || surfaceSize_.width <= 0) {
        // Without a usable design or surface one point is one pixel, and the divisions below never
        // meet a zero width.
        designSize_ = surfaceSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    if (widerThanWidest()) {
        // The design as it is, as tall as the surface: the game's frame is
        // of the design's own aspect, and bars fill the rest.
        scaleX_ = scaleY_ = surfaceSize_.height / requestedDesignSize_.height;
        designSize_ = requestedDesignSize_;
        frameSize_ = {requestedDesignSize_.width * scaleX_, surfaceSize_.height};
        return;
    }
    scaleX_ = scaleY_ = surfaceSize_.width / requestedDesignSize_.width;
    // The width fits exactly and the height follows the surface, rounded up so that no strip stays
    // uncovered. A 1080 x 1925 surface and a design 720 wide give scale 1.5 and height 1284, which
    // is 1926 pixels, so the viewport starts at y -0.5.
    designSize_ = {requestedDesignSize_.width, std::ceil(surfaceSize_.height / scaleY_)};
}

Rect View::getViewport() const {
    float width = designSize_.width * scaleX_;
    float height = designSize_.height * scaleY_;
    return {{(surfaceSize_.width - width) / 2, (surfaceSize_.height - height) / 2},
            {width, height}};
}

Size View::getSceneDesignSize() const {
    bool empty = sceneDesignSize_.width <= 0 || sceneDesignSize_.height <= 0;
    return empty ? designSize_ : sceneDesignSize_;
}

View::Fit View::fitFor(Size design) const {
    // The current design keeps the scale from refit; the fit below would shrink a rounded-up
    // height to the surface.
    if (design == designSize_ || design.width <= 0 || design.height <= 0) {
        return {scaleX_, scaleY_, getViewport().origin};
    }
    // Whole, as large as the frame allows, the rest split evenly on both sides.
    float scale = std::min(surfaceSize_.width / design.width, surfaceSize_.height / design.height);
    return {scale,
            scale,
            {(surfaceSize_.width - design.width * scale) / 2,
             (surfaceSize_.height - design.height * scale) / 2}};
}

Vec2 View::frameToDesign(Vec2 pixels) const {
    Fit fit = fitFor(getSceneDesignSize());
    // Pixels count down from the top and points up from the bottom, so y is flipped before the
    // origin is taken off.
    return {(pixels.x - fit.origin.x) / fit.scaleX,
            (surfaceSize_.height - pixels.y - fit.origin.y) / fit.scaleY};
}

Vec2 View::designToFrame(Vec2 points) const {
    return designToFrameTransform().apply(points);
}

Transform View::designToFrameTransform() const {
    return designToFrameTransform(getSceneDesignSize());
}

Transform View::designToFrameTransform(Size design) const {
    Fit fit = fitFor(design);
    // The inverse of frameToDesign: the negative y scale flips the axis, and a point at y 0 lands
    // origin.y above the surface's bottom edge.
    return {fit.scaleX, 0, 0, -fit.scaleY, fit.origin.x, surfaceSize_.height - fit.origin.y};
}

}  // namespace lumi
