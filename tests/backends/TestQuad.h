#pragma once

#include <array>

#include "platform/device/Renderer.h"

namespace lumi::testing {

// Two triangles over a rectangle of frame pixels, the whole texture on it.
constexpr std::array<int, 6> kQuad{0, 1, 2, 1, 3, 2};

inline std::array<Vertex, 4> quad(Rect rect, Color4B color) {
    float x0 = rect.origin.x;
    float y0 = rect.origin.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    return {{{{x0, y0}, color, {0, 0}},
             {{x1, y0}, color, {1, 0}},
             {{x0, y1}, color, {0, 1}},
             {{x1, y1}, color, {1, 1}}}};
}

}  // namespace lumi::testing
