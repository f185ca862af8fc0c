#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace lumi::testing {

// A decoded picture, RGBA, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const;
};

// Empty (width 0) when the file is missing or not a PNG.
Image readPng(const std::filesystem::path& path);

// Writes a small RGBA picture for a test to load.
void writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Color4B>& pixels);

std::string readBytes(const std::filesystem::path& path);

// A TrueType font for text tests: the one the build names, else any under
// the system's font folder. Empty when there is none.
std::string findTestFont();

}  // namespace lumi::testing
