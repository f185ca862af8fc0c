// The start-up yardstick of the browser page: what a raw WebGL program does
// to show a title screen like the game's first frame, and nothing of ours.
// Its page downloads the same packed res/ folder as the game's; it opens a
// WebGL context, builds one shader program, decodes the title's pictures,
// rasterises its texts with the game's font, uploads them all and draws them
// in its first animation frame.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/web/BareWebGlQuads.h"

namespace lumidrift {
namespace {

// start() places the quads in these coordinates, with x to the right and y down from the top left
// corner, so 320 is the middle of the width.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// A texture of 0 means there is no picture: glGenTextures never hands out that name, and start()
// tests for it.
struct Picture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Takes tightly packed rows of four bytes a pixel, top row first, and leaves the new texture
// bound. The filters without mipmaps and the clamped edges are needed, since WebGL 1 samples a
// texture whose sides are not powers of two as black under the default settings.
Picture upload(int width, int height, const unsigned char* rgba) {
    Picture picture{0, width, height};
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return picture;
}

// The final 4 makes stb_image expand any PNG to RGBA, which is the layout upload() expects;
// channels only receives the file's own count. A file that cannot be read is reported here and
// gives a Picture with texture 0.
Picture loadPicture(const char* path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "lumidrift-bare-start: cannot read %s\n", path);
        return {};
    }
    Picture picture = upload(width, height, pixels);
    // glTexImage2D has already copied the pixels, so they can go at once.
    stbi_image_free(pixels);
    return picture;
}

// The result is in the font's own units, and renderLine multiplies it by its scale to get pixels.
// Each char is taken as a whole code point, so the texts must be plain ASCII.
int advance(const stbtt_fontinfo& font, char c) {
    int width = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font, c, &width, &bearing);
    return width;
}

// One line of white glyphs on transparency, their coverage in alpha, with a
// margin of a quarter of the size for the slanted letters.
Picture renderLine(const stbtt_fontinfo& font, const char* words, float pixels) {
    // The scale makes ascent minus descent equal to the requested pixels; descent is negative for
    // a usual font. A size of 220 thus gives a margin of 55 and a texture about 220 + 110 = 330
    // high.
    float scale = stbtt_ScaleForPixelHeight(&font, pixels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    int margin = static_cast<int>(pixels / 4);
    float span = 0;
    // Sums the advances exactly as the drawing loop below moves its pen, without kerning, so that
    // the measured width fits the line drawn.
    for (const char* c = words; *c != '\0'; ++c) {
        span += static_cast<float>(advance(font, *c)) * scale;
    }
    int width = static_cast<int>(span) + 2 * margin;
    int height = static_cast<int>(static_cast<float>(ascent - descent) * scale) + 2 * margin;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height));
    float pen = static_cast<float>(margin);
    // Rows count downwards while ascent is measured up from the baseline, so the baseline lies the
    // scaled ascent below the top margin.
    int baseline = margin + static_cast<int>(static_cast<float>(ascent) * scale);
    for (const char* c = words; *c != '\0'; ++c) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, *c, scale, scale, &x0, &y0, &x1, &y1);
        // The glyph's box is relative to the pen and the baseline: y0 is negative for ink above
        // the baseline, and x0 is negative for ink left of the pen. With a baseline of 200, a y0
        // of -150 starts the glyph at row 50.
        int x = static_cast<int>(pen) + x0;
        int y = baseline + y0;
        // stb_truetype writes straight into coverage with the line's width as its stride and knows
        // nothing of the buffer's end. A glyph whose box does not fit entirely is therefore left
        // out, not clipped, while the pen still moves past it.
        if (x >= 0 && y >= 0 && x + (x1 - x0) <= width && y + (y1 - y0) <= height) {
            stbtt_MakeCodepointBitmap(&font, &coverage[static_cast<std::size_t>(y * width + x)],
                                      x1 - x0, y1 - y0, width, scale, scale, *c);
        }
        pen += static_cast<float>(advance(font, *c)) * scale;
    }
    // Everything starts at 255, so only the alpha bytes need filling in; white lets the tint alone
    // decide the colour of the text.
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4 + 3] = coverage[i];
    }
    return upload(width, height, rgba.data());
}

// A picture at its size, centred on a point, tinted.
bare::QuadBatch quad(const Picture& picture, float x, float y, const unsigned char (&tint)[3]) {
    // A picture 200 wide centred on x = 320 runs from 220 to 420.
    float left = x - static_cast<float>(picture.width) / 2;
    float top = y - static_cast<float>(picture.height) / 2;
    float right = left + static_cast<float>(picture.width);
    float bottom = top + static_cast<float>(picture.height);
    auto corner = [&tint](float cx, float cy, float u, float v) {
        return bare::QuadVertex{cx, cy, tint[0], tint[1], tint[2], 255, u, v};
    };
    // The corners are numbered top left, top right, bottom left, bottom right, and the two
    // triangles share the diagonal from 1 to 2. Since v is 0 at the top, the first uploaded row
    // appears uppermost.
    return {static_cast<int>(picture.texture),
            {corner(left, top, 0, 0), corner(right, top, 1, 0), corner(left, bottom, 0, 1),
             corner(right, bottom, 1, 1)},
            {0, 1, 2, 1, 3, 2}};
}

// Kept at namespace scope because the main loop's callback takes no argument; start() must fill it
// before main() installs firstFrame.
std::unique_ptr<bare::BareWebGlQuads> title;

// Cancelling the loop from within its first call makes this a single frame.
void firstFrame() {
    title->drawFrame();
    emscripten_cancel_main_loop();
}

// Must succeed before any GL call, since those act on the current context.
bool openContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    // The quads are layered by drawing order alone, so neither depth nor stencil is needed.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "lumidrift-bare-start: no WebGL\n");
        return false;
    }
    return true;
}

// Everything before the first frame; false, having said why, when it fails.
bool start() {
    if (!openContext()) {
        return false;
    }
    std::vector<Picture> pictures;
    // The order matters: the batches below pick the pictures by index, 0 for the logo, 1 for the
    // ball and 2 for the button.
    for (const char* path : {"/res/logo.png", "/res/ball.png", "/res/button_bg_menu.png"}) {
        pictures.push_back(loadPicture(path));
        if (pictures.back().texture == 0) {
            return false;
        }
    }
    std::ifstream file("/res/font/pacifico.ttf", std::ios::binary);
    // A missing file yields no bytes, which is caught before stb_truetype would read them. The
    // font keeps pointing into fontBytes, so the vector must stay alive and unchanged until the
    // last renderLine.
    std::vector<unsigned char> fontBytes{std::istreambuf_iterator<char>(file), {}};
    stbtt_fontinfo font;
    if (fontBytes.empty() || stbtt_InitFont(&font, fontBytes.data(), 0) == 0) {
        std::fprintf(stderr, "lumidrift-bare-start: cannot open the font\n");
        return false;
    }
    const unsigned char white[3] = {255, 255, 255};
    const unsigned char red[3] = {238, 102, 88};
    const unsigned char dark[3] = {51, 51, 51};
    // Batches are drawn in this order, so "Play" has to follow the button picture that shares its
    // centre.
    title = std::make_unique<bare::BareWebGlQuads>(
        kWidth, kHeight,
        std::vector<bare::QuadBatch>{quad(renderLine(font, "Lumidrift", 220), 320, 250, red),
                                     quad(pictures[0], 320, 560, white),
                                     quad(pictures[1], 320, 800, white),
                                     quad(renderLine(font, "Tap to start", 80), 320, 910, dark),
                                     quad(pictures[2], 320, 1022, white),
                                     quad(renderLine(font, "Play", 96), 320, 1022, dark)});
    return true;
}

}  // namespace
}  // namespace lumidrift

int main() {
    // Catches, among others, the std::runtime_error that BareWebGlQuads throws when its shaders do
    // not build.
    try {
        if (!lumidrift::start()) {
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumidrift-bare-start: %s\n", error.what());
        return 1;
    }
    // A rate of 0 runs the callback from the browser's animation frames, and the last 0 lets this
    // call return, so main() ends before the frame is drawn.
    emscripten_set_main_loop(lumidrift::firstFrame, 0, 0);
    return 0;
}
