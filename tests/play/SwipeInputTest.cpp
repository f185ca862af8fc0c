/*
 * Checks how touches turn into swipes, first on a SwipeInput fed by hand and then through the real
 * play screen. The order is setup with the screen size, began, moved, then poll, which hands over
 * a swipe if the touch has made one. A touch counts only if it begins inside a vertical band and
 * travels past a threshold, and it gives one swipe at most. Both halves use a 720 x 1280 screen,
 * so the same limits hold in each.
 */
#include "play/SwipeInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/director/Director.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift {
namespace {

// A screen 720 points wide and 1280 high: the threshold is 28.8 points and
// the band runs from 179.2 to 985.6 points above the bottom edge.
constexpr lumi::Size kScreen{720, 1280};

// One touch: where it begins, the points it moves through, and the swipe it must give, with
// nullopt for none.
struct DragCase {
    const char* what;
    lumi::Vec2 start;
    std::vector<lumi::Vec2> path;
    std::optional<Direction> swipe;
};

class SwipeInputCases : public ::testing::TestWithParam<DragCase> {};

TEST_P(SwipeInputCases, GiveTheirSwipeOnce) {
    const DragCase& drag = GetParam();
    SwipeInput input;
    input.setup(kScreen);
    input.began(drag.start);
    std::vector<Direction> swipes;
    // Polling after every move, as a frame update would, collects each swipe given. A second one
    // would make the list longer than the single expected entry.
    for (lumi::Vec2 to : drag.path) {
        input.moved(to);
        if (std::optional<Direction> swipe = input.poll()) {
            swipes.push_back(*swipe);
        }
    }
    if (drag.swipe) {
        EXPECT_EQ(swipes, std::vector<Direction>{*drag.swipe});
    } else {
        EXPECT_TRUE(swipes.empty());
    }
}

// All limits are exclusive: a start on either band edge gives nothing, and neither does a move of
// 388.8 - 360 = 28.8 points, while 389 gives 29 and swipes. The tie moves 40 points left and 40
// down and gives Down. In the last case the first move, 40 to the right, uses up the touch, so
// ending 60 left of the start adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeInputCases,
    ::testing::Values(
        DragCase{"below the band", {360, 150}, {{300, 150}}, std::nullopt},
        DragCase{"on the band's lower edge", {360, 179.2f}, {{300, 179.2f}}, std::nullopt},
        DragCase{"on the band's upper edge", {360, 985.6f}, {{300, 985.6f}}, std::nullopt},
        DragCase{"inside the band", {360, 600}, {{300, 600}}, Direction::Left},
        DragCase{"exactly the threshold", {360, 600}, {{388.8f, 600}}, std::nullopt},
        DragCase{
            "just past the threshold", {360, 600}, {{388.8f, 600}, {389, 600}}, Direction::Right},
        DragCase{"a tie counts as vertical", {360, 600}, {{320, 560}}, Direction::Down},
        DragCase{"up", {360, 600}, {{361, 640}}, Direction::Up},
        DragCase{"right and back is one swipe",
                 {360, 600},
                 {{400, 600}, {360, 600}, {300, 600}},
                 Direction::Right}),
    [](const ::testing::TestParamInfo<DragCase>& param) {
        // Test names may hold only letters, digits and underscores, so "on the band's lower edge"
        // becomes "on_the_band_s_lower_edge". Two cases must not end up with the same name.
        std::string name = param.param.what;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for a negative char.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(SwipeInput, ThresholdAndBandFollowTheScreen) {
    SwipeInput input;
    input.setup(kScreen);
    EXPECT_FLOAT_EQ(input.threshold(), 28.8f);
    EXPECT_FLOAT_EQ(input.bandBottom(), 179.2f);
    EXPECT_FLOAT_EQ(input.bandTop(), 985.6f);
}

// The move of 60 points left would be a swipe if polled at once; ending the touch first discards
// it.
TEST(SwipeInput, AnEndedTouchGivesNoSwipe) {
    SwipeInput input;
    input.setup(kScreen);
    input.began({360, 600});
    input.moved({300, 600});
    input.ended();
    EXPECT_EQ(input.poll(), std::nullopt);
}

}  // namespace

namespace testing {
namespace {

// The same sizes through the real screen: its touches, its frame update.
class WideScreenSwipeTest : public PlayFixture {
  protected:
    // The design size equals the frame size, so one point is one pixel and the limits match those
    // above. It is set before a test opens the screen.
    WideScreenSwipeTest() : PlayFixture({720, 1280}) {
        lumi::Director::getInstance().view().setDesignResolutionSize(
            720, 1280, lumi::ResolutionPolicy::FixedWidth);
    }
};

TEST_F(WideScreenSwipeTest, OnlyDragsThatBeginInTheBandSwipe) {
    open(addLevel("000010002000000020000020000000", 6, 5));
    EXPECT_FLOAT_EQ(screen().swipeInput().threshold(), 28.8f);
    EXPECT_FLOAT_EQ(screen().swipeInput().bandBottom(), 179.2f);
    EXPECT_FLOAT_EQ(screen().swipeInput().bandTop(), 985.6f);

    // Begins at 150, below the band's 179.2, so even 400 points of travel leave the dot on its
    // starting cell.
    dragPoints({200, 150}, {600, 150});
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));

    dragPoints({200, 600}, {600, 600});
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 4}));
}

TEST_F(WideScreenSwipeTest, OneTouchGivesOneSwipe) {
    open(addLevel("000010002000000020000020000000", 6, 5));
    // Right, then on without lifting the finger, far up: only the right.
    touchFrame(lumi::TouchPhase::Began, {200, 600});
    touchFrame(lumi::TouchPhase::Moved, {260, 600});
    // A whole second lets the first slide finish, so the later move is not ignored merely because
    // the dot is still under way.
    game.stepSeconds(1.0);
    touchFrame(lumi::TouchPhase::Moved, {260, 900});
    game.stepSeconds(1.0);
    touchFrame(lumi::TouchPhase::Ended, {260, 900});
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 4}));
}

}  // namespace
}  // namespace testing
}  // namespace lumidrift
