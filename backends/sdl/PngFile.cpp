#include "backends/sdl/PngFile.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace lumi {

bool writePng(const std::string& path, SDL_Surface& surface) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            return false;
        }
    }
    return IMG_SavePNG(&surface, path.c_str()) == 0;
}

}  // namespace lumi
