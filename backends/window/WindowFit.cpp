#include "backends/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace lumi {

PixelSize fitWindow(PixelSize frame, PixelSize room) {
    if (frame.width <= 0 || frame.height <= 0 || room.width <= 0 || room.height <= 0) {
        return {std::max(1, frame.width), std::max(1, frame.height)};
    }
    double scale = std::min({1.0, static_cast<double>(room.width) / frame.width,
                             static_cast<double>(room.height) / frame.height});
    // Rounding down keeps the window inside the room.
    return {std::max(1, static_cast<int>(std::floor(frame.width * scale))),
            std::max(1, static_cast<int>(std::floor(frame.height * scale)))};
}

}  // namespace lumi
