#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lumidrift::bare {

// The baseline a frame of the game is measured against: the same triangles
// drawn with raw SDL2 into a target like the headless back end's, a software
// renderer on a surface of the frame size, with nothing in between.

struct QuadVertex {
    float x = 0;
    float y = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    float u = 0;
    float v = 0;
};

// One draw call: its texture by number (-1: solid colour) and its triangles.
struct QuadBatch {
    int texture = -1;
    std::vector<QuadVertex> vertices;
    std::vector<int> indices;
};

struct TextureSize {
    int width = 0;
    int height = 0;
};

class BareQuads {
  public:
    // Textures of these sizes, each a disc on transparency, blended as the
    // game blends its pictures. Throws std::runtime_error when SDL cannot
    // make the target.
    BareQuads(int frameWidth, int frameHeight, const std::vector<TextureSize>& textures,
              std::vector<QuadBatch> batches);
    ~BareQuads();
    BareQuads(const BareQuads&) = delete;
    BareQuads& operator=(const BareQuads&) = delete;

    // Clears the target, draws every batch and presents.
    void drawFrame();

  private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace lumidrift::bare
