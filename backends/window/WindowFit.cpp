/*
 * Plain pixel arithmetic: placeWindow takes the borders off the usable area, lets fitWindow scale
 * the frame into what remains, and centres the result there.
 */
#include "backends/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace lumi {

PixelSize fitWindow(PixelSize frame, PixelSize room) {
    // Also keeps the divisions below from a zero frame side.
    if (frame.width <= 0 || frame.height <= 0 || room.width <= 0 || room.height <= 0) {
        return {std::max(1, frame.width), std::max(1, frame.height)};
    }
    // The tighter side decides: a 1000 x 2000 frame in a 1500 x 1000 room gives min(1, 1.5, 0.5),
    // so 500 x 1000.
    double scale = std::min({1.0, static_cast<double>(room.width) / frame.width,
                             static_cast<double>(room.height) / frame.height});
    // Rounding down keeps the window inside the room.
    return {std::max(1, static_cast<int>(std::floor(frame.width * scale))),
            std::max(1, static_cast<int>(std::floor(frame.height * scale)))};
}

PixelRect placeWindow(PixelSize frame, PixelRect usable, WindowBorders borders) {
    PixelSize room{usable.width - borders.left - borders.right,
                   usable.height - borders.top - borders.bottom};
    PixelSize size = fitWindow(frame, room);
    return {usable.x + borders.left + (room.width - size.width) / 2,
            usable.y + borders.top + (room.height - size.height) / 2, size.width, size.height};
}

}  // namespace lumi
