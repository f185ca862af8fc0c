/*
 * Plain 8-bit colours compared channel by channel; a default one is white, and opaque where it has
 * an alpha.
 */
#pragma once

#include <cstdint>

namespace lumi {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(Color3B, Color3B) = default;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(Color4B, Color4B) = default;
};

}  // namespace lumi
