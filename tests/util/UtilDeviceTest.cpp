#include <gtest/gtest.h>

#include "platform/base/Geometry.h"
#include "tests/harness/HeadlessGame.h"
#include "util/Util.h"

namespace lumidrift {

namespace {

struct Device {
    lumi::Size frame;
    bool iPad;
    bool iPhone4s;
};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.frame.width << "x" << device.frame.height;
}

class UtilDeviceClass : public ::testing::TestWithParam<Device> {};
class UtilDeviceAtLaunch : public ::testing::TestWithParam<Device> {};

TEST_P(UtilDeviceClass, ComesFromTheFramePixels) {
    Util::setFrameSize(GetParam().frame.width, GetParam().frame.height);
    EXPECT_EQ(Util::isiPad(), GetParam().iPad);
    EXPECT_EQ(Util::isiPhone4s(), GetParam().iPhone4s);
}

// The game starts on the headless back end with the frame the case names:
// the device checks see the view's frame pixels, never the design size that
// launch gives the view.
TEST_P(UtilDeviceAtLaunch, IsTheFrameTheGameStartsWith) {
    Util::setFrameSize(0, 0);
    testing::HeadlessGame game(GetParam().frame);
    EXPECT_EQ(Util::isiPad(), GetParam().iPad);
    EXPECT_EQ(Util::isiPhone4s(), GetParam().iPhone4s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UtilDeviceClass,
    ::testing::Values(Device{{768, 1024}, true, false}, Device{{1536, 2048}, true, false},
                      Device{{768, 1280}, true, false}, Device{{1080, 1920}, false, false},
                      Device{{640, 1136}, false, false}, Device{{720, 1280}, false, false},
                      Device{{640, 960}, false, true}, Device{{960, 640}, false, false},
                      Device{{767.5f, 1024}, false, false}));

// A back end's frame is whole pixels.
INSTANTIATE_TEST_SUITE_P(Frames, UtilDeviceAtLaunch,
                         ::testing::Values(Device{{768, 1024}, true, false},
                                           Device{{640, 960}, false, true},
                                           Device{{640, 1136}, false, false}));

}  // namespace

}  // namespace lumidrift
