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
    // The design width is kept; the design height follows the frame's aspect.
    FixedWidth,
};

// The surface the game draws on: its frame in pixels and the design space in
// points that the scenes are laid out in.
class View {
  public:
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

    // Pixels, as the platform reports them. Until a design resolution is set
    // the design space is the frame itself.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design space lands on the frame, in pixels from the bottom-left.
    Rect getViewport() const;
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }

    // Frame pixels (top-left origin, y down) to design points (y up), and back.
    Vec2 frameToDesign(Vec2 pixels) const;
    Vec2 designToFrame(Vec2 points) const;
    Transform designToFrameTransform() const;

  private:
    void refit();

    Size frameSize_;
    Size designSize_;
    Size requestedDesignSize_;
    bool designSet_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace lumi
