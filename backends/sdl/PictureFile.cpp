/*
 * Moves pictures between files and plain RGBA bytes: reading decodes to a surface, converts it and
 * packs its rows, while writing wraps the caller's bytes in a surface for the PNG writer.
 */
#include "backends/PictureFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "backends/sdl/PictureDecodes.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/SdlHandles.h"

namespace lumi {

std::optional<RgbaPicture> readPicture(const std::string& path) {
    SurfacePtr loaded = decodePicture(path);
    SurfacePtr converted(loaded != nullptr
                             ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                             : nullptr);
    if (converted == nullptr) {
        return std::nullopt;
    }
    RgbaPicture picture{converted->w, converted->h, {}};
    std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
    picture.rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    for (int y = 0; y < converted->h; ++y) {
        // SDL may pad rows, so the pitch can exceed width * 4; copying row by row leaves the
        // padding out.
        const auto* row =
            static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch;
        std::copy(row, row + rowBytes,
                  picture.rgba.begin() +
                      static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(rowBytes));
    }
    return picture;
}

bool writePicturePng(const std::string& path, const RgbaPicture& picture) {
    // SDL only reads the pixels it is handed here.
    void* pixels = const_cast<std::uint8_t*>(picture.rgba.data());
    // The surface borrows these bytes, so `rgba` must hold height rows of width * 4.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    // writePng gives a message on failure and nothing on success, hence the negation.
    return surface != nullptr && !writePng(path, *surface);
}

}  // namespace lumi
