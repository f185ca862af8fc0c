/*
 * Moves pictures between PNG files and plain RGBA bytes through the stb libraries, and finds a
 * font file for text tests. Reading and writing share one layout, four bytes a pixel, row after
 * row without padding, which Image::at relies on to find a pixel.
 */
#include "testing/TestImages.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace lumi::testing {

Color4B Image::at(int x, int y) const {
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The caller must keep
    // x and y inside the picture.
    std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

Image readPng(const std::filesystem::path& path) {
    Image image;
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; channels only receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (pixels == nullptr) {
        return {};
    }
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) *
                                           static_cast<std::size_t>(image.height) * 4);
    stbi_image_free(pixels);
    return image;
}

void writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Color4B>& pixels) {
    std::vector<std::uint8_t> bytes;
    for (Color4B pixel : pixels) {
        bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    // The last argument is the length of a row in bytes: 12 for a width of 3.
    stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4);
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string findTestFont() {
    std::string named = LUMIDRIFT_TEST_FONT;
    if (!named.empty() && std::filesystem::exists(named)) {
        return named;
    }
    std::error_code error;
    std::string any;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".ttf") {
            continue;
        }
        // The plain sans face, where there is one, keeps the text tests alike
        // from machine to machine.
        if (it->path().filename() == "DejaVuSans.ttf") {
            return it->path().string();
        }
        // Only the first font found is kept as the fallback, while the search goes on for the
        // preferred one.
        if (any.empty()) {
            any = it->path().string();
        }
    }
    return any;
}

}  // namespace lumi::testing
