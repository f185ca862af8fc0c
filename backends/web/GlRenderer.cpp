/*
 * Draws textured triangles through WebGL and turns pictures and texts into GL textures. A frame
 * starts with beginFrame, which sets the viewport and binds the program, the vertex buffer and the
 * attribute arrays; drawTriangles relies on these and only binds a texture, uploads its corners
 * and draws. Texts are rasterised by GlyphText and uploaded like pictures. readFrame copies pixels
 * out into a picture of its own, which can be written as a PNG later.
 */
#include "backends/web/GlRenderer.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/OutputFile.h"

namespace lumi {

namespace {

// stb's writer hands the PNG over in pieces.
void appendBytes(void* bytes, void* data, int size) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// Pictures of the game are small; anything far larger is not one of them.
constexpr std::uintmax_t largestPicture = 64 << 20;

// Owns one GL texture name and deletes it with itself, hence no copies: two owners would delete
// the same name twice.
class GlTexture : public Texture {
  public:
    // rgba null makes a blank texture, for an empty or undrawn text: it has
    // its size but draws nothing.
    GlTexture(int width, int height, const unsigned char* rgba)
        : width_(width), height_(height), blank_(rgba == nullptr) {
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_2D, name_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // WebGL 1 samples a texture whose sides are not powers of two as black unless it clamps at
        // the edges and uses no mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // An empty text may be 0 wide: GL still gets a side of at least 1, while pixelWidth and
        // pixelHeight report the size asked for.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, std::max(width, 1), std::max(height, 1), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
    }
    ~GlTexture() override { glDeleteTextures(1, &name_); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    GLuint name() const { return name_; }
    bool blank() const { return blank_; }

  private:
    int width_;
    int height_;
    bool blank_;
    GLuint name_ = 0;
};

}  // namespace

GlRenderer::GlRenderer(int frameWidth, int frameHeight)
    : frameWidth_(frameWidth), frameHeight_(frameHeight) {
    glGenBuffers(1, &buffer_);
    const unsigned char whiteTexel[4] = {255, 255, 255, 255};
    white_ = std::make_shared<GlTexture>(1, 1, whiteTexel);
    glEnable(GL_BLEND);
    // Straight alpha, as the desktop renderer blends; the frame's own alpha
    // stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &buffer_);
}

void GlRenderer::setFrameSize(int frameWidth, int frameHeight) {
    // The viewport and the shader's frame size follow at the next beginFrame, but readFrame and
    // renderText use the new size at once.
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
}

std::shared_ptr<Texture> GlRenderer::loadPicture(const std::string& path) {
    std::error_code error;
    // file_size gives the largest possible number when it fails, so a file that vanishes between
    // the two calls is refused as well.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > largestPicture || error) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 makes stb deliver RGBA whatever the file holds, as the texture upload expects;
    // channels only receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<GlTexture>(width, height, pixels);
    // GL has its own copy of the pixels by now.
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> GlRenderer::renderText(const TextRequest& request) {
    // As on the desktop: no glyph larger than the frame's longer side.
    float longerSide = static_cast<float>(std::max(frameWidth_, frameHeight_));
    // NaN would pass through clamp unchanged, so sizes that are not finite become 1.
    float wanted = std::isfinite(request.pixelSize) ? request.pixelSize : 1;
    float pixelSize = std::round(std::clamp(wanted, 1.0f, longerSide));
    // The text may cover as much as a square of twice the longer side: 1600 x 1600, or 2,560,000
    // texels, in a frame of 800 x 600.
    double largest = 2.0 * longerSide;
    std::optional<TextBitmap> bitmap = text_.render(request, pixelSize, largest * largest);
    if (!bitmap) {
        return nullptr;
    }
    // A text over that limit comes back with its size but no pixels, and becomes a blank texture
    // of that size.
    bool drawn = bitmap->width > 0 && bitmap->height > 0 && !bitmap->rgba.empty();
    return std::make_shared<GlTexture>(bitmap->width, bitmap->height,
                                       drawn ? bitmap->rgba.data() : nullptr);
}

void GlRenderer::beginFrame(Color4B clearColor) {
    glViewport(0, 0, frameWidth_, frameHeight_);
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    program_.use(frameWidth_, frameHeight_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(GlProgram::positionSlot);
    glEnableVertexAttribArray(GlProgram::colorSlot);
    glEnableVertexAttribArray(GlProgram::texCoordSlot);
}

void GlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    // The cast is unchecked: a texture passed here must have come from loadPicture or renderText
    // of this class.
    const auto* picture =
        static_cast<const GlTexture*>(texture != nullptr ? texture : white_.get());
    if (picture->blank()) {
        return;
    }
    // WebGL 1 draws 16-bit indices only: the corners are laid out in order.
    expanded_.clear();
    for (int index : indices) {
        if (index >= 0 && static_cast<std::size_t>(index) < vertices.size()) {
            expanded_.push_back(vertices[static_cast<std::size_t>(index)]);
        }
    }
    if (expanded_.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, picture->name());
    // Replaces the buffer's whole content for each call; the offsets below count from the start of
    // this buffer, which beginFrame bound.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(expanded_.size() * sizeof(Vertex)),
                 expanded_.data(), GL_STREAM_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(GlProgram::positionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // Normalised: the bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(GlProgram::colorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(GlProgram::texCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(expanded_.size()));
}

namespace {

// The canvas's pixels as read back, bottom row first as GL keeps them.
class CanvasPicture : public FramePicture {
  public:
    CanvasPicture(int width, int height, std::vector<unsigned char> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}

    // The PNG is made in memory and then written as every output file is:
    // its folders made, whole or not at all, and kept in the browser's
    // storage.
    std::optional<std::string> writePng(const std::string& path) const override {
        // A PNG's rows run top-down.
        stbi_flip_vertically_on_write(1);
        std::string png;
        // stb calls appendBytes as often as it needs to; the rows are width_ * 4 bytes apart,
        // without padding.
        bool encoded = stbi_write_png_to_func(appendBytes, &png, width_, height_, 4, rgba_.data(),
                                              width_ * 4) != 0;
        if (!encoded) {
            return "cannot encode the picture";
        }
        std::optional<FileError> failure = writeOutputFile(path, png);
        return failure ? std::optional<std::string>(failure->message()) : std::nullopt;
    }

  private:
    int width_;
    int height_;
    std::vector<unsigned char> rgba_;
};

}  // namespace

std::shared_ptr<const FramePicture> GlRenderer::readFrame(std::optional<PixelRect> part) {
    // The part is measured from the frame's top left: in a frame 600 high, a part at y 100 that is
    // 50 high is read from GL's row 600 - 100 - 50 = 450.
    PixelRect area = part.value_or(PixelRect{0, 0, frameWidth_, frameHeight_});
    std::vector<unsigned char> pixels(static_cast<std::size_t>(area.width) * area.height * 4);
    // GL counts rows from the bottom.
    glReadPixels(area.x, frameHeight_ - area.y - area.height, area.width, area.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    return std::make_shared<CanvasPicture>(area.width, area.height, std::move(pixels));
}

}  // namespace lumi
