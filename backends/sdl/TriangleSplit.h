#pragma once

#include <span>
#include <vector>

#include "platform/device/Renderer.h"

namespace lumi {

// SDL's software renderer maps a texture onto a triangle in 32-bit fixed
// point: once the triangle's doubled area, in its quarter pixels, times a
// texel coordinate passes 2^31, the product wraps and the renderer reads far
// outside the texture and crashes. A large picture scaled up, or any picture
// over a large frame, gets there. The triangles of such a call are each cut
// into a grid of smaller ones that stay well within.
class TriangleSplit {
  public:
    // texels: the longer side of the texture in texels. indices empty: every
    // three vertices are a triangle. False, and nothing kept, when no
    // triangle needs cutting: the caller draws what it has.
    bool split(std::span<const Vertex> vertices, std::span<const int> indices, int texels);

    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }

  private:
    void addPieces(const Vertex& a, const Vertex& b, const Vertex& c, int n);

    // Kept from call to call, so that splitting allocates nothing once warm.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace lumi
