#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Transform.h"

namespace lumi {

// The colour, depth and stencil bits the app asks of every GL context.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

enum class ResolutionPolicy {
    // The design width is kept; the design height follows the frame's aspect,
    // down to the widest aspect set (see setWidestAspect).
    FixedWidth,
};

// The surface the game draws on: its frame in pixels, the design space in
// points that new scenes are laid out in, and the design space of the scene
// on screen. The two spaces differ once the frame has changed under a scene:
// that scene keeps the space it was laid out in and is shown whole, scaled to
// fit and centred.
//
// A surface wider than the widest aspect is not one the screens are laid out
// for: the game gets a frame of the design's own aspect, as tall as the
// surface, centred between bars, and the design space is the design
// resolution itself. What the game asks for (the frame size, the visible
// size, the design size, the scale) is that frame's; frame pixels, where
// input arrives and drawing goes, stay the whole surface's.
class View {
  public:
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

    // Pixels, as the platform reports them. Until a design resolution is set
    // the design space is the frame itself. A new surface refits the design
    // space; the scene on screen keeps its own.
    void setSurfaceSize(Size pixels);
    // The frame the game is laid out for: the surface, or the part of it
    // between the bars on a surface wider than the widest aspect.
    Size frameSize() const { return frameSize_; }
    // The whole surface, bars included.
    Size surfaceSize() const { return surfaceSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Width over height of the widest frame the fixed width fits; none by
    // default.
    void setWidestAspect(float widthOverHeight);
    // True when the design space leaves bars of the surface beside it.
    bool hasBars() const { return frameSize_ != surfaceSize_; }
    Size getDesignResolutionSize() const { return designSize_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design space lands on the surface, in pixels from the bottom-left.
    Rect getViewport() const;
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }

    // The design space of the scene on screen; empty: it follows the view's.
    void setSceneDesignSize(Size points) { sceneDesignSize_ = points; }
    Size getSceneDesignSize() const;

    // Frame pixels (top-left origin, y down) to the points (y up) of the
    // scene on screen, and back.
    Vec2 frameToDesign(Vec2 pixels) const;
    Vec2 designToFrame(Vec2 points) const;
    Transform designToFrameTransform() const;
    // The same for a scene laid out in the given design space.
    Transform designToFrameTransform(Size design) const;

  private:
    // Pixels per point and where the space's bottom-left corner lands.
    struct Fit {
        float scaleX;
        float scaleY;
        Vec2 origin;
    };
    Fit fitFor(Size design) const;
    bool widerThanWidest() const;
    void refit();

    Size surfaceSize_;
    Size frameSize_;
    Size designSize_;
    Size requestedDesignSize_;
    Size sceneDesignSize_;
    bool designSet_ = false;
    float widestAspect_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace lumi
