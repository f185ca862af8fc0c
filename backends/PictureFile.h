#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumi {

// A picture as plain 8-bit RGBA pixels, row by row from the top, for the
// programs that rework picture files outside the game, such as the resource
// build.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Any picture file the back ends read; nothing when it cannot be read.
std::optional<RgbaPicture> readPicture(const std::string& path);
// Writes a PNG as captures are written: whole or not at all, and the same
// pixels always give the same bytes.
bool writePicturePng(const std::string& path, const RgbaPicture& picture);

}  // namespace lumi
