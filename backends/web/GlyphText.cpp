/*
 * Turns a text into a bitmap of white pixels whose alpha is the glyphs' coverage. render takes the
 * font from a cache, decodes the text, breaks it into lines, measures them to size the bitmap and
 * then draws them one below the other. Measuring and drawing both walk a line through
 * forEachGlyph, so that their pen positions agree. Widths are taken at two scales: in pixels for
 * the bitmap, in points for the line breaks.
 */
#include "backends/web/GlyphText.h"

#include "backends/web/GlyphSubstitution.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumi {

namespace {

// A font file is read whole; ours is a few hundred kilobytes.
constexpr std::uintmax_t largestFont = 32 << 20;

using Line = std::u32string;

}  // namespace

// info and substitution both refer to the data in bytes, so bytes must not change once they are
// set up.
struct GlyphText::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::optional<GlyphSubstitution> substitution;

    // The line's glyphs as a shaper picks them: joined letters in their
    // contextual forms, ligatures made.
    std::vector<int> glyphs(const Line& line) const {
        std::vector<int> shaped;
        shaped.reserve(line.size());
        for (char32_t code : line) {
            // A character the font lacks becomes glyph 0. Substitution may then shorten the list,
            // so glyphs need not match the line's characters one to one.
            shaped.push_back(stbtt_FindGlyphIndex(&info, static_cast<int>(code)));
        }
        substitution->apply(shaped);
        return shaped;
    }

    // Walks a line's glyphs from pen position x, kerned, calling
    // visit(glyph, x) for each; gives the pen position after the last.
    template <typename Visit>
    float forEachGlyph(const Line& line, float scale, float x, const Visit& visit) const {
        std::vector<int> shaped = glyphs(line);
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            visit(shaped[i], x);
            int advanceWidth = 0;
            stbtt_GetGlyphHMetrics(&info, shaped[i], &advanceWidth, nullptr);
            x += static_cast<float>(advanceWidth) * scale;
            if (i + 1 < shaped.size()) {
                x += scale *
                     static_cast<float>(stbtt_GetGlyphKernAdvance(&info, shaped[i], shaped[i + 1]));
            }
        }
        return x;
    }

    // How far a line's ink reaches left of its pen start (lead) and its
    // whole width: the pen's travel, or the ink where a glyph leans out past
    // either end, as a script font's first and last strokes do.
    struct Extent {
        float lead = 0;
        float width = 0;
    };

    Extent extent(const Line& line, float scale) const {
        float left = 0;
        float right = 0;
        float pen = forEachGlyph(line, scale, 0, [&](int glyph, float x) {
            int x0 = 0;
            int x1 = 0;
            // A glyph without an outline, such as a space, has no box and counts only through the
            // pen's travel.
            if (stbtt_GetGlyphBox(&info, glyph, &x0, nullptr, &x1, nullptr) != 0) {
                left = std::min(left, x + static_cast<float>(x0) * scale);
                right = std::max(right, x + static_cast<float>(x1) * scale);
            }
        });
        // Rounded outwards to whole pixels: ink from -2.3 to 41.2 with the pen ending at 40 gives
        // a lead of 3 and a width of 3 + 42 = 45.
        float lead = std::ceil(-left);
        return {lead, lead + std::max(pen, std::ceil(right))};
    }
};

// Defined here because destroying the cached fonts needs Font to be complete.
GlyphText::GlyphText() = default;
GlyphText::~GlyphText() = default;

// A font is loaded once per path and stays owned by fonts_. Null when the file is missing, too
// large or not a font stb can use; failures are not remembered, so the next call tries again.
GlyphText::Font* GlyphText::font(const std::string& path) {
    if (auto found = fonts_.find(path); found != fonts_.end()) {
        return found->second.get();
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > largestFont) {
        return nullptr;
    }
    auto loaded = std::make_unique<Font>();
    std::ifstream file(path, std::ios::binary);
    loaded->bytes.assign(std::istreambuf_iterator<char>(file), {});
    // A file that would not open or was read short ends here, before stb parses it.
    if (loaded->bytes.size() != size) {
        return nullptr;
    }
    if (stbtt_InitFont(&loaded->info, loaded->bytes.data(), 0) == 0) {
        return nullptr;
    }
    loaded->substitution.emplace(loaded->bytes, 0);
    return fonts_.emplace(path, std::move(loaded)).first->second.get();
}

namespace {

// UTF-8 to code points. The lead byte gives the length and the top bits, each following byte six
// more: C3 A9 has length 2, keeps 3 from the lead and gives 3 * 64 + 41 = 233. A sequence cut off
// by the end of the text is decoded from the bytes there are.
std::u32string decode(const std::string& text) {
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length && at + i < text.size(); ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        decoded.push_back(code);
        at += static_cast<std::size_t>(length);
    }
    return decoded;
}

// Greedy word wrap: a word that alone is wider than the wrap stays whole.
template <typename Measure>
void wrapLine(const Line& line, float wrap, const Measure& width, std::vector<Line>& lines) {
    if (wrap <= 0 || width(line) <= wrap) {
        lines.push_back(line);
        return;
    }
    Line current;
    std::size_t start = 0;
    // A line that ends in a space gets one more round at start == size, with an empty last word;
    // end + 1 then passes the size and ends the loop.
    while (start <= line.size()) {
        std::size_t end = std::min(line.find(U' ', start), line.size());
        Line word = line.substr(start, end - start);
        Line joined = current.empty() ? word : current + U' ' + word;
        if (!current.empty() && width(joined) > wrap) {
            lines.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        start = end + 1;
    }
    lines.push_back(current);
}

// One byte of coverage a pixel, top row first; the bytes themselves belong to render.
struct Canvas {
    int width;
    int height;
    std::vector<unsigned char>& coverage;
};

// Each glyph is rasterised on its own and merged by taking the larger
// coverage, so touching glyphs do not darken where they meet.
void drawGlyph(const stbtt_fontinfo& info, int glyph, float scale, float x, float baseline,
               Canvas& canvas) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The pen's fraction goes into rasterising and its whole part into placing: an x of 12.25
    // draws with a shift of 0.25 from column 12. The box and the bitmap must be given the same
    // shift, or the glyph would not fit its box.
    float shift = x - std::floor(x);
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int glyphWidth = x1 - x0;
    int glyphHeight = y1 - y0;
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        return;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(glyphWidth) * glyphHeight);
    stbtt_MakeGlyphBitmapSubpixel(&info, pixels.data(), glyphWidth, glyphHeight, glyphWidth, scale,
                                  scale, shift, 0, glyph);
    int left = static_cast<int>(std::floor(x)) + x0;
    // y0 counts from the baseline and is negative above it. The baseline is rounded to a whole
    // row, which all glyphs of the line then share.
    int top = static_cast<int>(std::lround(baseline)) + y0;
    for (int row = 0; row < glyphHeight; ++row) {
        for (int column = 0; column < glyphWidth; ++column) {
            int px = left + column;
            int py = top + row;
            if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) {
                continue;
            }
            unsigned char& target =
                canvas.coverage[static_cast<std::size_t>(py) * canvas.width + px];
            target = std::max(target, pixels[static_cast<std::size_t>(row) * glyphWidth + column]);
        }
    }
}

// A template only because the font's type is private to GlyphText.
template <typename Face>
void drawLine(const Face& font, const Line& line, float scale, float x, float baseline,
              Canvas& canvas) {
    font.forEachGlyph(line, scale, x, [&](int glyph, float at) {
        drawGlyph(font.info, glyph, scale, at, baseline, canvas);
    });
}

}  // namespace

// Gives nothing only when the font cannot be loaded; a text over maxTexels gives its size without
// pixels.
std::optional<TextBitmap> GlyphText::render(const TextRequest& request, float pixelSize,
                                            double maxTexels) {
    Font* face = font(request.fontFile);
    if (face == nullptr) {
        return std::nullopt;
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&face->info, pixelSize);
    auto width = [&](const Line& line) { return face->extent(line, scale).width; };
    // Lines break as they would at one pixel a point, alike at every frame
    // size, and not by the rounding of the glyph size or the wrap width.
    float perPoint = std::isfinite(request.pixelsPerPoint) && request.pixelsPerPoint > 0
                         ? request.pixelsPerPoint
                         : 1.0f;
    // A size of 48 at 2 pixels a point is measured at 24, against a wrap of 600 pixels turned into
    // 300 points.
    float pointScale = stbtt_ScaleForMappingEmToPixels(
        &face->info,
        std::clamp((std::isfinite(request.pixelSize) ? request.pixelSize : pixelSize) / perPoint,
                   1.0f, 1e6f));
    auto pointWidth = [&](const Line& line) { return face->extent(line, pointScale).width; };
    float wrapPoints = std::round(static_cast<float>(request.wrapPixels) / perPoint);
    std::vector<Line> lines;
    std::u32string all = decode(request.text);
    // The <= gives an empty text, or one ending in a newline, a last empty line. So lines is never
    // empty, and size() - 1 below cannot wrap round.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = std::min(all.find(U'\n', start), all.size());
        wrapLine(all.substr(start, end - start), wrapPoints, pointWidth, lines);
        start = end + 1;
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    float height = static_cast<float>(ascent - descent) * scale;
    float skip = static_cast<float>(ascent - descent + gap) * scale;
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, width(line));
    }
    TextBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(widest));
    bitmap.height =
        static_cast<int>(std::ceil(height + skip * static_cast<float>(lines.size() - 1)));
    if (static_cast<double>(bitmap.width) * bitmap.height > maxTexels) {
        std::fprintf(stderr, "lumi: text of %zu bytes too long to draw\n", request.text.size());
        return bitmap;
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    Canvas canvas{bitmap.width, bitmap.height, coverage};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        Font::Extent line = face->extent(lines[row], scale);
        float spare = widest - line.width;
        // The pen starts further right by the lead, so that ink to its left falls inside the
        // bitmap. With 40 to spare, a centred line moves in by 20 and a right-aligned one by 40.
        float x = line.lead + (request.align == TextAlign::Center  ? spare / 2
                               : request.align == TextAlign::Right ? spare
                                                                   : 0);
        float baseline = static_cast<float>(ascent) * scale + skip * static_cast<float>(row);
        drawLine(*face, lines[row], scale, x, baseline, canvas);
    }
    // White throughout, so that the vertex colour alone tints the text when it is drawn; only the
    // alpha is then overwritten.
    bitmap.rgba.resize(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        bitmap.rgba[i * 4 + 3] = coverage[i];
    }
    return bitmap;
}

}  // namespace lumi
