#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "backends/sdl/PngFile.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlTexture.h"
#include "backends/sdl/TextSize.h"

namespace lumi {

namespace {

constexpr std::size_t allDraws = std::numeric_limits<std::size_t>::max();
// A busy frame of the game makes about 75 draw calls, each about 16
// microseconds of a software GL's time: its capture goes into the texture
// over three frames.
constexpr std::size_t heldDrawsPerFrame = 32;

int wrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// SDL_ttf draws a carriage return as a missing-glyph box, and gives a text
// that ends in a newline the newline's width but no line after it. Texts
// take '\n' as the only line break, and a final one starts an empty line.
std::string linesForTtf(const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + 1);
    for (char c : text) {
        if (c != '\r') {
            lines.push_back(c);
        }
    }
    if (!lines.empty() && lines.back() == '\n') {
        lines.push_back(' ');
    }
    return lines;
}

SDL_Vertex toSdl(const Vertex& vertex) {
    return {{vertex.position.x, vertex.position.y},
            {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
            {vertex.texCoord.x, vertex.texCoord.y}};
}

int longerTexelSide(const SdlTexture& texture) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.sdlTexture(), nullptr, nullptr, &width, &height);
    return std::max(width, height);
}

double pixelsPerPoint(const TextRequest& request) {
    double perPoint = request.pixelsPerPoint;
    return std::isfinite(perPoint) && perPoint > 0 ? perPoint : 1;
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<SDL_Renderer> renderer, int frameWidth, int frameHeight,
                         Target target)
    : renderer_(std::move(renderer)),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      windowTarget_(target == Target::Window) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    softwareTarget_ = SDL_GetRendererInfo(renderer_.get(), &info) != 0 ||
                      (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!softwareTarget_ && std::string_view(info.name).starts_with("opengl")) {
        glFlush_ = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"));
    }
}

SdlRenderer::~SdlRenderer() {
    finishReads();
    if (frameTexture_ != nullptr) {
        SDL_DestroyTexture(frameTexture_);
    }
}

// A picture being decoded goes on decoding: the texture takes its size from
// the file, and its pixels when it is first drawn, so that the rest of the
// scene is built meanwhile.
std::shared_ptr<Texture> SdlRenderer::loadPicture(const std::string& path) {
    std::shared_ptr<PictureDecode> decode = decodes_.take(path);
    if (decode != nullptr) {
        if (std::optional<PictureSize> size = pngSize(path)) {
            return SdlTexture::whenDecoded(renderer_, std::move(decode), size->width, size->height);
        }
    }
    SurfacePtr loaded = decode != nullptr ? decode->take() : decodePicture(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    // The upload converts only what the renderer cannot take as it is; the
    // RGBA a PNG decodes to goes up unconverted.
    return SdlTexture::upload(renderer_, *loaded);
}

// A glyph is at most as large as the frame's longer side, and a text is
// rasterised at most twice that size on either side (but with glyphs of at
// least 8 pixels): larger, it is rasterised smaller and scaled up when drawn.
// A text that even so would cover more texels than a square of that side
// draws nothing. Rasterised at its full size, a long text or a huge font
// would take gigabytes.
std::shared_ptr<Texture> SdlRenderer::renderText(const TextRequest& request) {
    int longerSide = std::max(frameWidth_, frameHeight_);
    int pixelSize = glyphPixelSize(request.pixelSize);
    TTF_Font* font = fonts_.font(request.fontFile, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    std::string lines = linesForTtf(request.text);
    if (lines.empty()) {
        return SdlTexture::blank(0, TTF_FontHeight(font));
    }
    int wrapPixels = std::max(0, request.wrapPixels);
    if (wrapPixels > 0) {
        lines = breakAtDesignSize(request, lines);
        if (lines.empty()) {
            return nullptr;
        }
        // SDL_ttf breaks at the newlines alone.
        wrapPixels = 0;
    }
    double largest = 2.0 * longerSide;
    int rasterSize = rasterPixelSize(font, lines, pixelSize, wrapPixels, largest);
    if (rasterSize == 0) {
        std::fprintf(stderr, "lumi: text of %zu bytes too long to draw\n", request.text.size());
        auto [width, height] = lumi::measureText(font, lines, wrapPixels);
        return SdlTexture::blank(static_cast<int>(std::min(width, 1e9)),
                                 static_cast<int>(std::min(height, 1e9)));
    }
    if (rasterSize < pixelSize) {
        font = fonts_.font(request.fontFile, rasterSize);
        wrapPixels = static_cast<int>(static_cast<double>(wrapPixels) * rasterSize / pixelSize);
        if (font == nullptr) {
            return nullptr;
        }
    }
    // The font is shared by every text of its size, so its alignment is set
    // for each request.
    TTF_SetFontWrappedAlign(font, wrappedAlign(request.align));
    SDL_Color white{255, 255, 255, 255};
    SurfacePtr glyphs(TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white,
                                                     static_cast<Uint32>(wrapPixels)));
    if (glyphs == nullptr) {
        return nullptr;
    }
    std::shared_ptr<SdlTexture> texture = SdlTexture::upload(renderer_, *glyphs);
    if (texture != nullptr && rasterSize < pixelSize) {
        double grow = static_cast<double>(pixelSize) / rasterSize;
        texture->setShownSize(static_cast<int>(std::lround(glyphs->w * grow)),
                              static_cast<int>(std::lround(glyphs->h * grow)));
    }
    return texture;
}

int SdlRenderer::glyphPixelSize(float requested) const {
    float wanted = std::isfinite(requested) ? requested : 1;
    float longerSide = static_cast<float>(std::max(frameWidth_, frameHeight_));
    return static_cast<int>(std::lround(std::clamp(wanted, 1.0f, longerSide)));
}

// Only an unwrapped text is measured by the font alone: where a wrapped one
// breaks is found as it is rendered.
int SdlRenderer::measureTextWidth(const TextRequest& request) {
    if (request.wrapPixels > 0) {
        return Renderer::measureTextWidth(request);
    }
    TTF_Font* font = fonts_.font(request.fontFile, glyphPixelSize(request.pixelSize));
    if (font == nullptr) {
        return 0;
    }
    return static_cast<int>(lumi::measureText(font, linesForTtf(request.text), 0).first);
}

// The breaks are found with the font at its size in points and the wrap
// width in points; empty when the font cannot be opened at that size.
std::string SdlRenderer::breakAtDesignSize(const TextRequest& request, const std::string& lines) {
    double perPoint = pixelsPerPoint(request);
    int wrapPoints =
        static_cast<int>(std::lround(std::clamp(request.wrapPixels / perPoint, 1.0, 1e9)));
    TTF_Font* font = fonts_.font(request.fontFile, designPointSize(request));
    return font != nullptr ? breakLines(font, lines, wrapPoints) : std::string();
}

int SdlRenderer::designPointSize(const TextRequest& request) const {
    float wanted = std::isfinite(request.pixelSize) ? request.pixelSize : 1;
    double pixelSize = std::clamp(wanted, 1.0f, 1e9f);
    // No larger than the largest glyph drawn: a huge font would take long to open.
    double largest = std::max(frameWidth_, frameHeight_);
    return static_cast<int>(
        std::lround(std::clamp(pixelSize / pixelsPerPoint(request), 1.0, largest)));
}

// Opening a font at a size costs about half as much as rendering a line in
// it: a text the caller knows of ahead can have it done a frame before.
void SdlRenderer::prepareText(const TextRequest& request) {
    fonts_.font(request.fontFile, glyphPixelSize(request.pixelSize));
    if (request.wrapPixels > 0) {
        fonts_.font(request.fontFile, designPointSize(request));
    }
}

void SdlRenderer::beginFrame(Color4B clearColor) {
    if (windowTarget_) {
        // Nothing is drawn yet: the frame texture is still the last capture's.
        if (readback_.underWay()) {
            readback_.readStrip(*renderer_, *frameTexture_);
        }
        recorded_.start(clearColor);
        return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    const auto* sdlTexture = static_cast<const SdlTexture*>(texture);
    // A blank texture (an empty text) covers nothing.
    if (sdlTexture != nullptr && sdlTexture->sdlTexture() == nullptr) {
        return;
    }
    Size frame{static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
    switch (placeInFrame(vertices, frame)) {
        case Placement::Outside:
            return;
        case Placement::Near:
            submit(sdlTexture, vertices, indices);
            return;
        case Placement::Across:
            break;
    }
    int texelsWide = 0;
    int texelsHigh = 0;
    if (sdlTexture != nullptr) {
        SDL_QueryTexture(sdlTexture->sdlTexture(), nullptr, nullptr, &texelsWide, &texelsHigh);
    }
    clip_.clip(vertices, indices, frame,
               {static_cast<float>(texelsWide), static_cast<float>(texelsHigh)});
    if (!clip_.indices().empty()) {
        submit(sdlTexture, clip_.vertices(), clip_.indices());
    }
}

void SdlRenderer::submit(const SdlTexture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    if (softwareTarget_ && texture != nullptr &&
        split_.split(vertices, indices, longerTexelSide(*texture))) {
        vertices = split_.vertices();
        indices = split_.indices();
    }
    sdlVertices_.resize(vertices.size());
    std::transform(vertices.begin(), vertices.end(), sdlVertices_.begin(), toSdl);
    if (windowTarget_) {
        recorded_.add(texture, sdlVertices_, indices);
        return;
    }
    SDL_RenderGeometry(renderer_.get(), texture != nullptr ? texture->sdlTexture() : nullptr,
                       sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

// Reads of an earlier frame still under way end before it is drawn over.
bool SdlRenderer::drawFrameTexture(const RecordedFrame& frame, std::size_t first,
                                   std::size_t count) {
    if (frameTexture_ == nullptr) {
        frameTexture_ = SDL_CreateTexture(renderer_.get(), frameTextureFormat,
                                          SDL_TEXTUREACCESS_TARGET, frameWidth_, frameHeight_);
        if (frameTexture_ == nullptr) {
            return false;
        }
    }
    if (first == 0 && readback_.underWay()) {
        readback_.finishDrawn(*renderer_, *frameTexture_);
    }
    if (SDL_SetRenderTarget(renderer_.get(), frameTexture_) != 0) {
        return false;
    }
    frame.replay(*renderer_, first, count);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    // Handed to the GL now, its drawing is done by the time the next frame
    // reads it: flushed only by that read, it would stop that frame.
    if (glFlush_ != nullptr) {
        glFlush_();
    }
    return true;
}

// Up to `draws` more of the held frame's calls go into the texture; its reads
// start once the last has.
void SdlRenderer::drawHeldFrame(std::size_t draws) {
    if (!holdingCapturedFrame_) {
        return;
    }
    std::size_t count = std::min(draws, captured_.drawCount() - heldDrawsDrawn_);
    bool drawn = drawFrameTexture(captured_, heldDrawsDrawn_, count);
    heldDrawsDrawn_ += count;
    if (drawn && heldDrawsDrawn_ < captured_.drawCount()) {
        return;
    }
    holdingCapturedFrame_ = false;
    captured_.forget();
    startReads(drawn);
}

// The reads waiting for the frame start, or fail when it could not be drawn.
void SdlRenderer::startReads(bool frameDrawn) {
    if (frameDrawn) {
        readback_.frameDrawn();
    } else {
        readback_.frameNotDrawn(std::string("cannot draw the frame to read it: ") + SDL_GetError());
    }
}

void SdlRenderer::holdCapturedFrame() {
    std::swap(recorded_, captured_);
    holdingCapturedFrame_ = true;
    heldDrawsDrawn_ = 0;
}

std::shared_ptr<const FramePicture> SdlRenderer::readFrame(std::optional<PixelRect> part) {
    SDL_Rect area = part ? SDL_Rect{part->x, part->y, part->width, part->height}
                         : SDL_Rect{0, 0, frameWidth_, frameHeight_};
    if (windowTarget_) {
        return readFrameTexture(area);
    }
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24));
    if (pixels == nullptr || SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGB24,
                                                  pixels->pixels, pixels->pitch) != 0) {
        setCaptureFailure(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<SurfacePicture>(std::move(pixels));
}

// Read in the texture's own format, which takes no conversion on this
// thread; the PNG writer converts on its own.
std::shared_ptr<const FramePicture> SdlRenderer::readFrameTexture(SDL_Rect area) {
    // Only one frame waits for the texture at a time.
    drawHeldFrame(allDraws);
    std::shared_ptr<const FramePicture> picture = readback_.start(area, frameTextureFormat);
    if (picture == nullptr) {
        setCaptureFailure(std::string("cannot keep the frame's pixels: ") + SDL_GetError());
    }
    return picture;
}

void SdlRenderer::finishReads() {
    drawHeldFrame(allDraws);
    // What still waits is of the frame being drawn.
    if (readback_.waitingForFrame()) {
        startReads(drawFrameTexture(recorded_, 0, allDraws));
    }
    if (readback_.underWay()) {
        readback_.finishDrawn(*renderer_, *frameTexture_);
    }
}

void SdlRenderer::endFrame() {
    if (!windowTarget_) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // A captured frame too is drawn straight into the window, and into the
    // texture a part at the end of each of the next frames: the window shows
    // it without waiting for that drawing, unscaled it looks as sharp as the
    // frames around it, and no frame draws a whole frame twice.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    recorded_.replay(*renderer_);
    SDL_RenderPresent(renderer_.get());
    ++framesShown_;
    drawHeldFrame(heldDrawsPerFrame);
    // While a frame is held, the reads waiting are its own.
    if (holdingCapturedFrame_) {
        return;
    }
    if (readback_.waitingForFrame()) {
        holdCapturedFrame();
    } else if (framesShown_ == 2) {
        // The texture is made, and a frame drawn into it, once the first
        // frames are on screen: the first drawing into it sets the GL
        // driver up for that target (a software GL compiles its code for
        // it), which would otherwise fall on the frame of the first share.
        drawFrameTexture(recorded_, 0, allDraws);
    }
}

}  // namespace lumi
