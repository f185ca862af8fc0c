#include "backends/sdl/PngFile.h"

#include <stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace lumi {

bool writeRgbPng(const std::string& path, std::span<const std::uint8_t> rgb, int width,
                 int height) {
    constexpr int kChannels = 3;
    if (width <= 0 || height <= 0 ||
        rgb.size() !=
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels) {
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            return false;
        }
    }
    return stbi_write_png(path.c_str(), width, height, kChannels, rgb.data(), width * kChannels) !=
           0;
}

}  // namespace lumi
