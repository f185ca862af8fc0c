#include "platform/director/Director.h"
#include "util/Util.h"

namespace lumidrift {

// Both checks look at physical pixels, not design points, and compare exactly:
// the classes are named screens, not ranges.

bool Util::isiPad() {
    float width = lumi::Director::getInstance().view().frameSize().width;
    return width == 768 || width == 1536;
}

bool Util::isiPhone4s() {
    lumi::Size frame = lumi::Director::getInstance().view().frameSize();
    return frame.width == 640 && frame.height == 960;
}

}  // namespace lumidrift
