/*
 * Checks the timing and the look of moves: how many frames a slide takes, when the next swipe is
 * accepted, and how trail bars, locks and sounds follow the rules. Tests send touches frame by
 * frame where the exact frame counts, and use whole swipes followed by settle() where only the end
 * state does. The rules hold a move's destination as soon as it begins, while the dot and its bar
 * take time to get there, so many checks compare the two sides.
 */
#include <algorithm>
#include <string>

#include "data/SettingsKeys.h"
#include "platform/widgets/Layout.h"
#include "play/KeySprite.h"
#include "play/TrailBar.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// Seconds per game step, used to turn counted frames into time.
constexpr double kFrame = 1.0 / 60;

class MoveAnimationTest : public PlayFixture {
  protected:
    // A swipe made in one frame: the frames from that one to the one in
    // which the last move of its chain ends, both included.
    int framesOfSwipe(Direction direction) {
        lumi::Vec2 middle{320, 568};
        CellIndex step = stepOf(direction);
        // Rows count downwards and touch heights upwards, hence the minus: a step of one row up,
        // -1, becomes a drag of +60.
        lumi::Vec2 way{static_cast<float>(step.column) * 60, static_cast<float>(-step.row) * 60};
        touchFrame(lumi::TouchPhase::Began, middle);
        touchFrame(lumi::TouchPhase::Moved, middle + way);
        // The frame of the Moved touch already advances the move, so it is counted along with
        // those until rest. The finger is lifted only afterwards, so that its frame is not
        // counted.
        int frames = 1 + framesUntilRest();
        touchFrame(lumi::TouchPhase::Ended, middle + way);
        return frames;
    }

    // Whether the frames taken are those of a move of this many seconds.
    static void expectLasts(int frames, double seconds) {
        // The count must be the smallest number of frames that covers the time. Four cells take
        // 0.12 seconds: 8 frames give 0.133, enough, and 7 give 0.117, too few. The small
        // tolerance is for rounding where the time is a whole number of frames, such as five
        // cells, 0.15 seconds or 9 frames.
        EXPECT_GE(frames * kFrame, seconds - 1e-9);
        EXPECT_LT((frames - 1) * kFrame, seconds);
    }

    // Bars come in the order of the layout's children, which the circle test relies on when it
    // picks them by index. The pointers are borrowed from the layout, and a take-back removes the
    // bars, so fetch them again after one.
    std::vector<TrailBar*> bars() const {
        std::vector<TrailBar*> found;
        for (lumi::Node* node : child("layout_main")->getChildren()) {
            if (auto* bar = dynamic_cast<TrailBar*>(node)) {
                found.push_back(bar);
            }
        }
        return found;
    }
};

struct SlideCase {
    const char* what;
    const char* map;
    int rows;
    int columns;
    Direction direction;
    // Cells travelled over the whole chain of moves, not just the first.
    int cells;
};

class SlideTiming : public MoveAnimationTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTiming, LastsThreeHundredthsOfASecondPerCell) {
    const SlideCase& slide = GetParam();
    open(addLevel(slide.map, slide.rows, slide.columns));
    expectLasts(framesOfSwipe(slide.direction), slide.cells * 0.03);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, SlideTiming,
    ::testing::Values(
        SlideCase{"one", "200000000000000", 3, 5, Direction::Up, 1},
        SlideCase{"four", "000010002000000020000020000000", 6, 5, Direction::Right, 4},
        SlideCase{"twelve", "00000000000000000000000000", 2, 13, Direction::Right, 12},
        // Onto an arrow, pushed on to another, pushed up to
        // the top: 2 + 2 + 5 cells in three moves.
        SlideCase{"chain", "000000000000000000000000000906", 6, 5, Direction::Right, 9}),
    [](const ::testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.what); });

TEST_F(MoveAnimationTest, TheDotArrivesWhereTheRulesPutIt) {
    open(addLevel("000010002000000020000020000000", 6, 5));
    swipe(Direction::Right);
    settle();
    lumi::Node* dot = child("layout_main")->getChildByName("dot");
    EXPECT_EQ(dot->getPosition(), screen().geometry().getRealPositionByIndex({5, 4}));
    EXPECT_EQ(soundCount("audio/move.mp3"), 2);  // the screen's creation, then the move
}

TEST_F(MoveAnimationTest, ABarGrowsWithTheMoveAndShrinksAwayWhenTakenBack) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 2);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    open(addLevel("000010002000000020000020000000", 6, 5));
    swipe(Direction::Right);
    ASSERT_EQ(bars().size(), 1u);
    TrailBar* bar = bars().front();
    float cell = screen().geometry().cellSize;
    // Read before settle(), while the bar is still growing; read later it would equal the final
    // scale and the comparison below would fail.
    float grownFrom = bar->getScaleX();
    settle();
    float thickness = std::floor(bar->getContentSize().height * cell / 150);
    EXPECT_LT(grownFrom, bar->getScaleX());
    // The bar spans four steps from cell to cell, each a cell plus a gap of 10, and half its own
    // thickness on top.
    EXPECT_FLOAT_EQ(bar->getScaleX(), (thickness / 2 + 4 * (cell + 10)) / 96);
    EXPECT_FLOAT_EQ(bar->getScaleY(), cell / 150);

    release(child("button_reset"));
    settle();
    EXPECT_TRUE(bars().empty());
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_EQ(soundCount("audio/undo.mp3"), 1);
}

TEST_F(MoveAnimationTest, SwipesAreTakenAgainHalfASecondAfterAResolutionThatMovesNothing) {
    open(addLevel("000010002000000020000020000000", 6, 5));
    touchFrame(lumi::TouchPhase::Began, {320, 568});
    // A drag to the left, where the dot already stands against the edge, so nothing moves but
    // swipes are still shut off.
    touchFrame(lumi::TouchPhase::Moved, {200, 568});
    touchFrame(lumi::TouchPhase::Ended, {200, 568});
    EXPECT_FALSE(rules().readyForSwipe());
    // 27 frames are 0.45 seconds and the three after them make it 0.5, which brackets the moment
    // swipes come back.
    game.step(27);
    EXPECT_FALSE(rules().readyForSwipe());
    game.step(3);
    EXPECT_TRUE(rules().readyForSwipe());
}

TEST_F(MoveAnimationTest, NoSwipeIsTakenWhileTheDotMoves) {
    // Up one cell under a wall, then right along twelve cells: the first
    // swipe's re-enable falls due while the dot is still on its way.
    open(
        addLevel("2000000000000"
                 "0000000000000"
                 "0000000000000",
                 3, 13));
    swipe(Direction::Up);
    game.stepSeconds(0.4);
    ASSERT_EQ(rules().dotCell(), (CellIndex{1, 0}));
    swipe(Direction::Right);
    // This brings the time since the first swipe to 0.5 seconds, when its re-enable is due, but
    // the second slide needs 0.36 and has run for only 0.1.
    game.stepSeconds(0.1);
    ASSERT_TRUE(rules().isMoving());
    swipe(Direction::Down);
    // The dot is still sliding, yet its cell is already the destination. A swipe down that got
    // through would have led to row 2 and a third trail line.
    EXPECT_EQ(rules().dotCell(), (CellIndex{1, 12}));
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{1, 12}));
    EXPECT_EQ(rules().trail().lines().size(), 2u);
}

TEST_F(MoveAnimationTest, APushBackAlongTheArrivalWaitsForTheEarlierReenable) {
    // Right onto an arrow that points back the way the dot came.
    open(addLevel("000010000000000000000000008000", 6, 5));
    swipe(Direction::Right);
    game.stepSeconds(0.1);
    // The slide of one cell is over after 0.03 seconds and the arrow has not sent the dot back to
    // {5, 0}. Swipes still wait for the half second that began with the swipe.
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 1}));
    EXPECT_FALSE(rules().readyForSwipe());
    game.stepSeconds(0.4);
    EXPECT_TRUE(rules().readyForSwipe());
    swipe(Direction::Up);
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{0, 1}));
}

TEST_F(MoveAnimationTest, AKeyUnderTheTrailOpensTheLocksAndATakeBackClosesThem) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 1);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    open(addLevel("00001000000000000000000000k0l0", 6, 5));
    lumi::Layout* lockTile = nullptr;
    KeySprite* lockIcon = nullptr;
    for (lumi::Node* node : child("layout_main")->getChildren()) {
        // The key in column 1 is a KeySprite too, so the column tells the lock's icon apart.
        if (auto* icon = dynamic_cast<KeySprite*>(node); icon && icon->cellIndex().column == 3) {
            lockIcon = icon;
        }
    }
    auto& children = child("layout_main")->getChildren();
    auto found = std::find(children.begin(), children.end(), lockIcon);
    // A lock icon that was not found ends the test here, before the step back from it.
    ASSERT_NE(found, children.end());
    // The lock's tile is the child right before its icon, so this depends on the order in which
    // the board adds them.
    lockTile = dynamic_cast<lumi::Layout*>(*(found - 1));
    ASSERT_NE(lockTile, nullptr);

    swipe(Direction::Right);
    settle();
    // The key in column 1 is passed before the lock in column 3, so one slide opens the lock and
    // runs on through it to the edge.
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 4}));
    EXPECT_FALSE(lockIcon->isVisible());
    EXPECT_EQ(lockTile->getBackgroundColor(), (lumi::Color3B{215, 221, 208}));
    EXPECT_EQ(soundCount("audio/key.mp3"), 2);  // passing the key, and the move's end

    release(child("button_reset"));
    settle();
    EXPECT_TRUE(lockIcon->isVisible());
    EXPECT_EQ(lockTile->getBackgroundColor(), (lumi::Color3B{80, 80, 80}));
}

TEST_F(MoveAnimationTest, ACirclePassHidesTheBarsAndItsTakeBackShowsThem) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 1);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    // Up onto the circle, which clears the trail; the dot runs on to the top.
    open(
        addLevel("00001"
                 "00000"
                 "40000"
                 "00000"
                 "00000"
                 "00000",
                 6, 5));
    swipe(Direction::Up);
    settle();
    ASSERT_EQ(rules().dotCell(), (CellIndex{0, 0}));
    ASSERT_EQ(bars().size(), 2u);
    // The first bar leads onto the circle and is hidden, not removed; the second belongs to the
    // run-on from {2, 0} to {0, 0}.
    EXPECT_FALSE(bars()[0]->isVisible());
    EXPECT_TRUE(bars()[1]->isVisible());

    // One press takes back the run-on and, through the circle, the move onto it.
    release(child("button_reset"));
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_TRUE(bars().empty());
}

TEST_F(MoveAnimationTest, ASolvedLevelShowsTheWinPopupTheFrameAfter) {
    open(addLevel("000010002000000020000020000000", 6, 5));
    swipe(Direction::Right);
    settle();
    touchFrame(lumi::TouchPhase::Began, {320, 568});
    touchFrame(lumi::TouchPhase::Moved, {320, 650});
    // Stops on the very frame in which the last move ends. The win sound has played by then, but
    // the popup needs one more step.
    framesUntilRest();
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(soundCount("audio/win.mp3"), 1);
    game.step();
    EXPECT_EQ(popupCount(), 1);
}

}  // namespace
}  // namespace lumidrift::testing
