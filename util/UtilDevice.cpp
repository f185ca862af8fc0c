#include "util/Util.h"

namespace lumidrift {

namespace {

struct FramePixels {
    float width = 0;
    float height = 0;
};

FramePixels& framePixels() {
    static FramePixels pixels;
    return pixels;
}

}  // namespace

void Util::setFrameSize(float width, float height) {
    framePixels() = {width, height};
}

// Both checks look at physical pixels, not design points, and compare exactly:
// the classes are named screens, not ranges.

bool Util::isiPad() {
    float width = framePixels().width;
    return width == 768 || width == 1536;
}

bool Util::isiPhone4s() {
    return framePixels().width == 640 && framePixels().height == 960;
}

}  // namespace lumidrift
