#pragma once

#include <optional>
#include <string>
#include <utility>

#include "backends/sdl/SdlHandles.h"
#include "platform/device/Renderer.h"

namespace lumi {

// Writes the surface as a PNG file, making the folders on the way. The file
// appears whole or not at all: the picture goes to a temporary file beside it,
// every write is checked, and only then is it renamed into place. It fails
// when the folders or the file cannot be written, or when something that is
// not a regular file (a folder, a device) has the name. The same pixels always give
// the same bytes: nothing in the file depends on the time or the machine.
// Gives nothing when written, else why not, as a phrase for a message.
std::optional<std::string> writePng(const std::string& path, SDL_Surface& surface);

// A frame read back into a surface of its own, written by writePng on
// whichever thread asks.
class SurfacePicture : public FramePicture {
  public:
    explicit SurfacePicture(SurfacePtr pixels) : pixels_(std::move(pixels)) {}
    std::optional<std::string> writePng(const std::string& path) const override {
        return lumi::writePng(path, *pixels_);
    }

  private:
    SurfacePtr pixels_;
};

}  // namespace lumi
