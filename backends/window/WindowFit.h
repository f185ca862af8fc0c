#pragma once

namespace lumi {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

// The largest window of the frame's aspect that fits the room, never larger
// than the frame itself and never smaller than 1 x 1.
PixelSize fitWindow(PixelSize frame, PixelSize room);

}  // namespace lumi
