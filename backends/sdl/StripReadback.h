#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backends/sdl/SdlHandles.h"
#include "platform/device/Renderer.h"

namespace lumi {

// A picture filled in on the drawing thread while another thread may already
// wait to write it.
class ReadingPicture final : public FramePicture {
  public:
    // Null when no memory is left for the pixels.
    static std::shared_ptr<ReadingPicture> make(int width, int height, Uint32 format);
    // Waits until the last pixels are in, then writes them, or says why
    // they never came.
    std::optional<std::string> writePng(const std::string& path) const override;

    SDL_Surface& pixels() { return *pixels_; }
    void finish(std::optional<std::string> failure);

  private:
    ReadingPicture(std::unique_ptr<Uint8[]> memory, SurfacePtr pixels)
        : memory_(std::move(memory)), pixels_(std::move(pixels)) {}

    // Left unset: SDL would clear a surface's pixels, touching every page of
    // them in the frame that asks; unset, each strip's pages come in with it.
    std::unique_ptr<Uint8[]> memory_;
    SurfacePtr pixels_;
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    bool done_ = false;
    std::optional<std::string> failure_;
};

// Reads a texture back a strip of rows at a time, one strip a frame. Read
// whole, a frame-size texture stops the frame it is read in for a frame's
// time or more on a software GL, most of it faulting in fresh memory; a
// strip costs a fraction of a frame. A read waits until its frame is in the
// texture, and the texture must keep its pixels until every read of it is
// done.
class StripReadback {
  public:
    // Queues a read of the area of the frame to come into the texture; the
    // picture is given out at once and is whole once its last strip is
    // read. Null when no memory is left for it.
    std::shared_ptr<const FramePicture> start(SDL_Rect area, Uint32 format);
    // The frame the waiting reads are of is in the texture now.
    void frameDrawn();
    // The waiting reads end without pixels, saying why.
    void frameNotDrawn(const std::string& failure);
    // Reads the next strip of the oldest read whose frame is drawn.
    void readStrip(SDL_Renderer& renderer, SDL_Texture& texture);
    // Reads every strip left of the frames drawn.
    void finishDrawn(SDL_Renderer& renderer, SDL_Texture& texture);
    bool underWay() const { return !reads_.empty() && reads_.front().frameDrawn; }
    bool waitingForFrame() const { return !reads_.empty() && !reads_.back().frameDrawn; }

  private:
    struct Read {
        std::shared_ptr<ReadingPicture> picture;
        SDL_Rect area;
        bool frameDrawn = false;
        int rowsRead = 0;
    };

    std::deque<Read> reads_;
};

}  // namespace lumi
