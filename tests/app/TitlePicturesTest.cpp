#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "menus/HelloWorld.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/harness/HeadlessGame.h"

namespace lumidrift {
namespace {

using lumi::testing::Image;

int brightness(lumi::Color4B c) {
    return c.r + c.g + c.b;
}

bool nearColour(lumi::Color4B a, lumi::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 20;
}

// The title screen drawn headless at one frame size, captured at given times.
class TitlePictures : public ::testing::Test {
  protected:
    std::vector<Image> capture(lumi::Size frame, const std::vector<double>& seconds) {
        TempFolder folder;
        testing::HeadlessGame game(frame);
        // A second launch the same day, so no bonus popup covers the screen.
        game.settings().setBoolForKey("first_open", true);
        game.settings().setIntegerForKey("saved_year", 126);
        game.settings().setIntegerForKey("saved_mon", 11);
        game.settings().setIntegerForKey("saved_day", 24);
        game.runScene(HelloWorld::createScene(FixedClock({126, 11, 24})));
        std::vector<Image> shots;
        for (double at : seconds) {
            game.stepSeconds(at - game.gameSeconds());
            std::filesystem::path path =
                folder.path() / ("shot" + std::to_string(shots.size()) + ".png");
            EXPECT_TRUE(game.screenshot(path.string()));
            shots.push_back(lumi::testing::readPng(path));
        }
        return shots;
    }
};

// Filtering a picture's edge must blend the shape into what lies behind it,
// never into the black of the picture's transparent pixels.
TEST_F(TitlePictures, ScaledPicturesHaveNoDarkFringe) {
    Image shot = capture({768, 1024}, {1.0}).front();
    ASSERT_EQ(shot.width, 768);
    // A row and a column across the edges of the logo's top-left tile.
    lumi::Color4B background = shot.at(245, 368);
    lumi::Color4B tile = shot.at(290, 368);
    int darkest = std::min(brightness(background), brightness(tile)) - 6;
    for (int x = 240; x < 340; ++x) {
        EXPECT_GE(brightness(shot.at(x, 368)), darkest) << "at x " << x;
    }
    for (int y = 315; y < 418; ++y) {
        EXPECT_GE(brightness(shot.at(290, y)), darkest) << "at y " << y;
    }
}

// The nine pieces of a stretched button meet on whole pixels at any scale.
TEST_F(TitlePictures, NineSliceButtonHasNoSeams) {
    Image shot = capture({1080, 2400}, {1.0}).front();
    ASSERT_EQ(shot.width, 1080);
    lumi::Color4B background = shot.at(10, 2160);
    for (int x = 300; x < 780; ++x) {
        EXPECT_FALSE(nearColour(shot.at(x, 2117), background)) << "seam at x " << x;
    }
    for (int y = 2110; y < 2210; ++y) {
        EXPECT_FALSE(nearColour(shot.at(319, y), background)) << "seam at y " << y;
    }
}

// Through a whole roll the logo's box shows the same pixels: the ball never
// enters it, on tablets as on phones.
TEST_F(TitlePictures, RollingBallStaysClearOfTheLogo) {
    for (lumi::Size frame : {lumi::Size{768, 1024}, lumi::Size{1536, 2048}, lumi::Size{640, 1136},
                             lumi::Size{640, 960}}) {
        std::vector<double> times;
        for (int tenth = 2; tenth <= 14; ++tenth) {
            times.push_back(tenth / 10.0);
        }
        std::vector<Image> shots = capture(frame, times);
        float scale = frame.width / 640;
        int centreY = static_cast<int>(std::lround(frame.height * 0.45f));
        int half = static_cast<int>(std::lround(120 * scale));
        int centreX = static_cast<int>(frame.width / 2);
        for (std::size_t i = 1; i < shots.size(); ++i) {
            int changed = 0;
            for (int y = centreY - half; y < centreY + half; ++y) {
                for (int x = centreX - half; x < centreX + half; ++x) {
                    changed += shots[i].at(x, y) == shots[0].at(x, y) ? 0 : 1;
                }
            }
            EXPECT_EQ(changed, 0) << frame.width << " x " << frame.height << " at " << times[i]
                                  << " s";
        }
    }
}

}  // namespace
}  // namespace lumidrift
