#pragma once

#include <span>
#include <vector>

#include "platform/device/Renderer.h"

namespace lumi {

// Where triangles lie against the frame. SDL's software renderer scales a
// quad through buffers of the quad's full size, so a quad far larger than
// the frame takes gigabytes or crashes unless only its visible part is drawn.
// Near: within half the frame's size around it, where SDL's own drawing
// costs little and is exact, so such triangles are drawn as they are.
enum class Placement { Near, Across, Outside };

// Outside also when a position is not finite: nothing sensible can be drawn.
Placement placeInFrame(std::span<const Vertex> vertices, Size frame);

// Cuts triangles in frame pixels to the frame. SDL's software renderer reads
// texture coordinates in whole texels, so a cut between texels would shift
// the picture. Two triangles that make an axis-aligned rectangle of one
// colour therefore stay a rectangle, which SDL blits with filtering, cut on
// whole texels a little outside the frame; where a texel is too large for
// that, the rectangle is cut into one piece per visible texel. Every other
// triangle is cut exactly into a fan; its texture may then be off by up to a
// texel at the cut.
class GeometryClip {
  public:
    // texels: the texture's size in texels, or 0 x 0 when the triangles are
    // solid. indices empty: every three vertices are a triangle.
    void clip(std::span<const Vertex> vertices, std::span<const int> indices, Size frame,
              Size texels);

    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }

  private:
    bool clipRectangle(const Vertex* corners[6]);
    void clipTriangle(const Vertex* corners[3]);
    void addQuad(const Vertex& low, const Vertex& high);

    Size frame_;
    Size texels_;
    // Kept from call to call, so that clipping allocates nothing once warm.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace lumi
