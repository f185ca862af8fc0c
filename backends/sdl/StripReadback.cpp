/*
 * Copies drawn frames out of a texture in strips of rows, into pictures that callers hold from the
 * start. Reads queue in order: start() adds at the back, frameDrawn() marks all of them, and
 * readStrip() works on the front. Drawn reads therefore always stand before waiting ones, so
 * looking at one end of the queue answers underWay() or waitingForFrame(). Each picture ends with
 * finish(), which releases a thread blocked in writePng().
 */
#include "backends/sdl/StripReadback.h"

#include <algorithm>
#include <new>

#include "backends/sdl/PngFile.h"

namespace lumi {
namespace {

// Half a megabyte of pixels a frame: a 640 x 1136 frame is read in six.
constexpr int pixelsPerStrip = 1 << 17;

}  // namespace

std::shared_ptr<ReadingPicture> ReadingPicture::make(int width, int height, Uint32 format) {
    int pitch = width * SDL_BYTESPERPIXEL(format);
    std::unique_ptr<Uint8[]> memory(new (std::nothrow)
                                        Uint8[static_cast<std::size_t>(pitch) * height]);
    if (memory == nullptr) {
        return nullptr;
    }
    // The surface only borrows this memory, so the picture owns both, with memory_ declared first
    // so that it is freed last.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormatFrom(memory.get(), width, height,
                                                         SDL_BITSPERPIXEL(format), pitch, format));
    if (pixels == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<ReadingPicture>(
        new ReadingPicture(std::move(memory), std::move(pixels)));
}

std::optional<std::string> ReadingPicture::writePng(const std::string& path) const {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    if (failure_) {
        return failure_;
    }
    return lumi::writePng(path, *pixels_);
}

void ReadingPicture::finish(std::optional<std::string> failure) {
    {
        // Strips are written without the lock; setting done_ under it makes them visible to the
        // waiting thread.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        failure_ = std::move(failure);
    }
    finished_.notify_all();
}

std::shared_ptr<const FramePicture> StripReadback::start(SDL_Rect area, Uint32 format) {
    std::shared_ptr<ReadingPicture> picture = ReadingPicture::make(area.w, area.h, format);
    if (picture == nullptr) {
        return nullptr;
    }
    reads_.push_back({picture, area});
    return picture;
}

void StripReadback::frameDrawn() {
    for (Read& read : reads_) {
        read.frameDrawn = true;
    }
}

void StripReadback::frameNotDrawn(const std::string& failure) {
    while (waitingForFrame()) {
        reads_.back().picture->finish(failure);
        reads_.pop_back();
    }
}

void StripReadback::readStrip(SDL_Renderer& renderer, SDL_Texture& texture) {
    if (!underWay()) {
        return;
    }
    Read& read = reads_.front();
    SDL_Surface& pixels = read.picture->pixels();
    // At 640 wide this gives 204 rows: five full strips, then the 116 left of 1136. A very wide
    // area still advances by one row.
    int rows =
        std::clamp(pixelsPerStrip / std::max(1, read.area.w), 1, read.area.h - read.rowsRead);
    SDL_Rect strip{read.area.x, read.area.y + read.rowsRead, read.area.w, rows};
    auto* firstRow = static_cast<Uint8*>(pixels.pixels) +
                     static_cast<std::ptrdiff_t>(read.rowsRead) * pixels.pitch;
    bool readable =
        SDL_SetRenderTarget(&renderer, &texture) == 0 &&
        SDL_RenderReadPixels(&renderer, &strip, pixels.format->format, firstRow, pixels.pitch) == 0;
    std::optional<std::string> failure;
    if (!readable) {
        failure = std::string("cannot read the frame's pixels: ") + SDL_GetError();
    }
    // The error text is copied before this call, which could replace it.
    SDL_SetRenderTarget(&renderer, nullptr);
    read.rowsRead += rows;
    if (failure || read.rowsRead == read.area.h) {
        read.picture->finish(std::move(failure));
        reads_.pop_front();
    }
}

void StripReadback::finishDrawn(SDL_Renderer& renderer, SDL_Texture& texture) {
    while (underWay()) {
        readStrip(renderer, texture);
    }
}

}  // namespace lumi
