#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Color.h"

namespace lumi {

class SdlTexture;

// The draw calls of one frame, kept until the frame ends. A window only
// learns that a frame is to be captured once it has been drawn; keeping the
// calls lets it draw that frame into a frame-size texture for the capture,
// and every other frame straight into the window. Buffers are reused, so
// recording allocates nothing once warm.
class RecordedFrame {
  public:
    void start(Color4B clearColor);
    // The texture is held until the next start: a picture freed during the
    // frame still draws.
    void add(const SdlTexture* texture, std::span<const SDL_Vertex> vertices,
             std::span<const int> indices);
    // Fills the renderer's logical area with the clear colour, the rest of
    // its target black, then draws every call in order.
    void replay(SDL_Renderer& renderer) const { replay(renderer, 0, drawCount()); }
    // The calls from `first`, at most `count` of them; the clear with the
    // first call. Drawn part after part into the same target, they draw
    // what replay() draws.
    void replay(SDL_Renderer& renderer, std::size_t first, std::size_t count) const;
    std::size_t drawCount() const { return draws_.size(); }
    // Lets the calls and their textures go, keeping the buffers.
    void forget() { start({}); }

  private:
    struct Draw {
        std::shared_ptr<const SdlTexture> texture;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    void clear(SDL_Renderer& renderer) const;

    Color4B clearColor_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Draw> draws_;
};

}  // namespace lumi
