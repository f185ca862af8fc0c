#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace lumi {

// A picture uploaded to the renderer. Its size is in pixels.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

// One corner of a triangle, already in frame pixels (origin top-left, y down).
// texCoord is normalised (0..1) and ignored for untextured triangles.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

enum class TextAlign { Left, Center, Right };

struct TextRequest {
    std::string fontFile;  // full path
    float pixelSize = 0;   // glyph size in frame pixels, so text is rasterised crisp
    std::string text;      // UTF-8; '\n' breaks lines
    int wrapPixels = 0;    // 0: no wrapping
    TextAlign align = TextAlign::Left;
    // Frame pixels to a design point. Lines break where they would at one
    // pixel a point, so that a text breaks alike at every frame size: the
    // rounding of a glyph size or a wrap width to whole pixels otherwise
    // moves a word of a line near the wrap width to the next line.
    float pixelsPerPoint = 1;
};

// A frame read back from the renderer. It holds its own copy of the pixels
// and touches no drawing state, so it may be compressed and written on any
// thread while the next frames are drawn.
class FramePicture {
  public:
    virtual ~FramePicture() = default;
    // Writes the picture as a PNG file, making the folders on the way. The
    // file appears whole or not at all, and the same pixels always give the
    // same bytes. Gives nothing when written, else why not, as a phrase.
    virtual std::optional<std::string> writePng(const std::string& path) const = 0;
};

// The drawing surface of one back end. The window and the headless back end
// share the implementation; only the target differs.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // Null when the file is missing or not a picture.
    virtual std::shared_ptr<Texture> loadPicture(const std::string& path) = 0;
    // Says that loadPicture will soon be asked for this file, so that a back
    // end may read and decode it beside the caller in the meantime. Asking
    // changes nothing of what loadPicture gives.
    virtual void preparePicture(const std::string& /*path*/) {}
    // White glyphs on transparent, tinted by the vertex colour when drawn.
    // Null when the font cannot be opened. Empty text gives a 0-width texture.
    virtual std::shared_ptr<Texture> renderText(const TextRequest& request) = 0;
    // Says that renderText will soon be asked for this text, so that a back
    // end may open now what rendering it needs, such as its font at its
    // sizes. Asking changes nothing of what renderText gives.
    virtual void prepareText(const TextRequest& /*request*/) {}
    // The width in pixels renderText would give, found without rasterising
    // where the renderer can.
    virtual int measureTextWidth(const TextRequest& request) {
        std::shared_ptr<Texture> texture = renderText(request);
        return texture == nullptr ? 0 : texture->pixelWidth();
    }

    virtual void beginFrame(Color4B clearColor) = 0;
    // texture == nullptr draws solid colour.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Reads back what has been drawn since beginFrame: the whole frame, or
    // the given part of it, which lies inside the frame. Call before endFrame.
    // Null when the pixels cannot be read; captureFailure() then says why.
    // A renderer may go on reading over the next frames: the picture's
    // writePng waits for its pixels, and says why when they never came.
    virtual std::shared_ptr<const FramePicture> readFrame(std::optional<PixelRect> part) = 0;
    virtual void endFrame() = 0;
    // Reads at once what readFrame left to later frames. Only this thread
    // completes them, so it calls this before it waits for a picture.
    virtual void finishReads() {}

    // Reads the frame, or a part of it, and writes it at once, on this
    // thread: for tools and tests. The game's captures go through
    // Director::captureScreen, which writes on a worker.
    bool capturePng(const std::string& path, std::optional<PixelRect> part = std::nullopt) {
        std::shared_ptr<const FramePicture> picture = readFrame(part);
        if (picture == nullptr) {
            return false;
        }
        finishReads();
        std::optional<std::string> failure = picture->writePng(path);
        captureFailure_ = failure.value_or("");
        return !failure;
    }
    // Why the last readFrame or capturePng failed, as a phrase for a one-line
    // message.
    const std::string& captureFailure() const { return captureFailure_; }

  protected:
    void setCaptureFailure(std::string why) { captureFailure_ = std::move(why); }

  private:
    std::string captureFailure_ = "this back end takes no pictures";
};

}  // namespace lumi
