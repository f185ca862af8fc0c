#pragma once

#include <span>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Transform.h"
#include "platform/device/Renderer.h"

namespace lumi {

// The cuts of a nine-slice picture: four x positions and four y positions (from
// the bottom) in the node's points, and the texture coordinates at each cut.
struct NineSliceGrid {
    float x[4];
    float y[4];
    float u[4];
    float v[4];
};

// capInsets is the rectangle of the picture's middle part, in the picture's
// points with y from the top, as picture editors show it. An empty rectangle
// cuts the picture in thirds. Corners shrink evenly when the target is smaller
// than two of them.
NineSliceGrid makeNineSliceGrid(Size picturePoints, Rect capInsets, Size target);

// Turns the drawing of one frame into triangles for the renderer. All shapes
// are given in a node's own points and mapped to frame pixels by nodeToFrame.
class DrawContext {
  public:
    explicit DrawContext(Renderer& renderer) : renderer_(renderer) {}

    Renderer& renderer() { return renderer_; }

    void drawSolidRect(const Transform& nodeToFrame, Rect rect, Color4B color);
    // uv is the part of the texture to show, normalised, with v from the top.
    void drawTexturedRect(const Texture& texture, const Transform& nodeToFrame, Rect rect, Rect uv,
                          Color4B color);
    void drawNineSlice(const Texture& texture, const Transform& nodeToFrame,
                       const NineSliceGrid& grid, Color4B color);

    // The frame pixels that the triangles drawn so far reach, as a box;
    // empty while nothing has been drawn.
    Rect drawnBounds() const;

  private:
    void draw(const Texture* texture, std::span<const Vertex> vertices,
              std::span<const int> indices);

    Renderer& renderer_;
    Vec2 low_;
    Vec2 high_;
    bool drawn_ = false;
};

}  // namespace lumi
