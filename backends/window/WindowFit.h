#pragma once

#include "platform/base/Geometry.h"

namespace lumi {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

// What a window manager draws around a window: its title bar and frame.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The largest window of the frame's aspect that fits the room, never larger
// than the frame itself and never smaller than 1 x 1.
PixelSize fitWindow(PixelSize frame, PixelSize room);

// Where the window's own area goes so that it and its borders fit the
// display's usable area, centred there.
PixelRect placeWindow(PixelSize frame, PixelRect usable, WindowBorders borders);

}  // namespace lumi
