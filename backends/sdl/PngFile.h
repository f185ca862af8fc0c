#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumi {

// Writes tightly packed 8-bit RGB rows, top row first, as a PNG file, making
// the folders on the way. False when the folders or the file cannot be
// written. The same pixels always give the same bytes.
bool writeRgbPng(const std::string& path, std::span<const std::uint8_t> rgb, int width, int height);

}  // namespace lumi
