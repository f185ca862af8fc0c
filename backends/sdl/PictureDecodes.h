#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/SdlHandles.h"

namespace lumi {

// What IMG_Load makes of a file: null when it is missing or not a picture.
SurfacePtr decodePicture(const std::string& path);

// The width and height a PNG file's header gives, read without decoding it;
// nothing for a file that does not start as a PNG does.
struct PictureSize {
    int width;
    int height;
};
std::optional<PictureSize> pngSize(const std::string& path);

// One picture decoded on a thread of its own (an SDL thread, which gives
// back the error state SDL keeps for it). Going, it waits for the thread.
class PictureDecode {
  public:
    explicit PictureDecode(std::string path);
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    // The picture, waited for; null if the file would not decode. It is
    // handed over once: later calls give null.
    SurfacePtr take();

  private:
    static int run(void* decode);
    void wait();

    std::string path_;
    SurfacePtr picture_;
    SDL_Thread* thread_ = nullptr;
};

// Reads and decodes picture files on threads of their own, so that a
// scene's pictures are inflated while the main thread builds the rest of
// it; only the upload, which needs the renderer, is left to the main thread.
class PictureDecodes {
  public:
    // Starts decoding the file unless it is already under way, or so many
    // are that the caller may as well decode it itself when it needs it.
    void start(const std::string& path);
    // The decode started for the path, no longer counted here; null when
    // none was.
    std::shared_ptr<PictureDecode> take(const std::string& path);

  private:
    std::map<std::string, std::shared_ptr<PictureDecode>> decoding_;
};

}  // namespace lumi
