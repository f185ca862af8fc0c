#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backends/baselines/BareQuads.h"

namespace lumidrift::bare {

// The browser's baseline for a frame of the game: the same triangles drawn
// with raw WebGL calls, one upload and one indexed draw per batch, into the
// current context. A batch's texture is a texture name of that context (the
// game's own, so both sides sample the same texels); -1 draws solid colour.
class BareWebGlQuads {
  public:
    // Throws std::runtime_error when the shaders do not build.
    BareWebGlQuads(int frameWidth, int frameHeight, std::vector<QuadBatch> batches);
    ~BareWebGlQuads();
    BareWebGlQuads(const BareWebGlQuads&) = delete;
    BareWebGlQuads& operator=(const BareWebGlQuads&) = delete;

    // Sets every piece of state it uses, since the game shares the context,
    // clears and draws every batch.
    void drawFrame() const;
    std::size_t batchCount() const { return batches_.size(); }

  private:
    struct Batch {
        GLuint texture;
        std::vector<QuadVertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    int frameWidth_;
    int frameHeight_;
    GLuint program_ = 0;
    GLint frameSize_ = -1;
    GLuint white_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Batch> batches_;
};

}  // namespace lumidrift::bare
