/*
 * Packs a frame's geometry into two shared buffers, with a record per draw call that marks its
 * slices and holds its texture. Replaying changes nothing recorded, so one frame can be drawn
 * repeatedly or in parts until the next start.
 */
#include "backends/sdl/RecordedFrame.h"

#include <algorithm>

#include "backends/sdl/SdlTexture.h"

namespace lumi {

void RecordedFrame::start(Color4B clearColor) {
    clearColor_ = clearColor;
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

void RecordedFrame::add(const SdlTexture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    // Recorded before the insertions, while the buffer sizes are still this call's offsets: after
    // 4 vertices and 6 indices, the next call starts at 4 and 6. Indices stay relative to the
    // call's own vertices.
    draws_.push_back({texture != nullptr ? texture->shared_from_this() : nullptr, vertices_.size(),
                      vertices.size(), indices_.size(), indices.size()});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void RecordedFrame::replay(SDL_Renderer& renderer, std::size_t first, std::size_t count) const {
    if (first == 0) {
        clear(renderer);
    }
    // With 75 draws, first 64 and count 32, min(32, 11) ends at 75; a huge count cannot overflow.
    std::size_t end = first + std::min(count, draws_.size() - std::min(first, draws_.size()));
    for (std::size_t i = first; i < end; ++i) {
        const Draw& draw = draws_[i];
        SDL_RenderGeometry(&renderer,
                           draw.texture != nullptr ? draw.texture->sdlTexture() : nullptr,
                           vertices_.data() + draw.firstVertex, static_cast<int>(draw.vertexCount),
                           draw.indexCount == 0 ? nullptr : indices_.data() + draw.firstIndex,
                           static_cast<int>(draw.indexCount));
    }
}

void RecordedFrame::clear(SDL_Renderer& renderer) const {
    // A clear covers the whole target, while a filled rectangle stays in the
    // logical area: outside the frame's aspect the window shows black bars.
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
    SDL_RenderClear(&renderer);
    SDL_SetRenderDrawColor(&renderer, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    // Unblended, a translucent clear colour replaces the black instead of mixing with it.
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace lumi
