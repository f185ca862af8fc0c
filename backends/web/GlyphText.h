#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Renderer.h"

namespace lumi {

// Pixels of one rasterised text: white, its coverage in alpha, RGBA rows;
// no rows for a text too large to draw, which keeps only its size.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Text through stb_truetype, laid out as SDL_ttf lays out wrapped text:
// lines broken at '\n' and between words at the wrap width, each aligned
// within the widest line, one line skip apart.
class GlyphText {
  public:
    GlyphText();
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    // Nothing when the font cannot be opened. A text that would cover more
    // than maxTexels is measured but not drawn: rasterised whole, a long text
    // in a huge font would take gigabytes.
    std::optional<TextBitmap> render(const TextRequest& request, float pixelSize, double maxTexels);

  private:
    struct Font;
    Font* font(const std::string& path);

    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace lumi
