/*
 * Lists the frame sizes for layout tests and names a size by its width and height, fractions cut
 * off.
 */
#include "tests/harness/LayoutFrames.h"

namespace lumidrift::testing {

std::vector<lumi::Size> layoutFrames() {
    return {{640, 1136}, {768, 1024}, {640, 960}, {1080, 2400}};
}

std::string frameName(lumi::Size frame) {
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

}  // namespace lumidrift::testing
