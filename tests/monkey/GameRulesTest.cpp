// Each of the monkey's rules holds on a play screen at rest and breaks when
// what it watches is changed behind the game's back, on a board made up here.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/nodes/Sprite.h"
#include "play/TrailBar.h"
#include "tests/play/PlayFixture.h"
#include "tools/monkey/Invariants.h"
#include "tools/monkey/SceneQueries.h"
#include "ui/MessagePopup.h"

namespace lumidrift::monkey {
namespace {

// Brings a play screen to rest after one swipe and lists which of the monkey's rules are broken
// there. The three names are made public so that the lambdas in the cases below, which are not
// members, can reach them.
class GameRulesTest : public testing::PlayFixture {
  public:
    using PlayFixture::child;
    using PlayFixture::root;
    using PlayFixture::screen;

    void SetUp() override {
        // The three strings join into one of 15 digits, for 3 rows of 5. The swipe gives the trail
        // a line and settle lets the movement finish, since the rules are meant to be read at
        // rest.
        open(
            addLevel("00001"
                     "00000"
                     "00000",
                     3, 5));
        swipe(Direction::Right);
        settle();
    }

    // Builds the rules afresh at each call from the current settings file; an empty list means
    // that all of them hold.
    std::vector<std::string> brokenNames() {
        std::vector<std::string> names;
        for (const Broken& broken : brokenRules(gameInvariants(game.settings().file()))) {
            names.push_back(broken.rule);
        }
        return names;
    }

    // The popup is given two frames to appear before the rules are looked at.
    void showPopup(const std::string& text) {
        MessagePopup::create()->showMessage(root(), text, "OK", "", false, {}, {}, 100);
        game.step(2);
    }
};

TEST_F(GameRulesTest, AllHoldAtRest) {
    // Without a line in the trail there would be no bar to check, and the rules could hold for
    // want of anything to watch.
    ASSERT_EQ(rules().trail().lines().size(), 1u);
    EXPECT_EQ(brokenNames(), std::vector<std::string>{});
}

// A change behind the game's back, and the one rule it breaks.
struct Change {
    // Also serves as the test's name, so it may hold only letters, digits and underscores.
    std::string rule;
    std::function<void(GameRulesTest&)> make;
};

class EachRuleTest : public GameRulesTest, public ::testing::WithParamInterface<Change> {};

// Compares the whole list, so the change must break its own rule and no other.
TEST_P(EachRuleTest, BreaksWhenWhatItWatchesIsChanged) {
    GetParam().make(*this);
    EXPECT_EQ(brokenNames(), std::vector<std::string>{GetParam().rule});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EachRuleTest,
    ::testing::Values(Change{"dot",
                             [](GameRulesTest& test) {
                                 // Shifts only the drawn node by 20 points; the cell the game
                                 // holds for the dot stays the same.
                                 lumi::Node* dot = test.child("layout_main")->getChildByName("dot");
                                 dot->setPosition(dot->getPosition() + lumi::Vec2{20, 0});
                             }},
                      Change{"bars",
                             [](GameRulesTest& test) {
                                 // Hides the bar of the line drawn in SetUp, while the trail still
                                 // holds that line.
                                 test.screen().trailBars().front()->setVisible(false);
                             }},
                      Change{"popups",
                             [](GameRulesTest& test) {
                                 // The second waits hidden for the first to
                                 // be answered, unless something shows it.
                                 test.showPopup("one");
                                 test.showPopup("two");
                                 // The root has other children too, so the cast picks out the
                                 // popups; showing both at once is what breaks the rule.
                                 for (lumi::Node* node : test.root()->getChildren()) {
                                     if (dynamic_cast<MessagePopup*>(node) != nullptr) {
                                         node->setVisible(true);
                                     }
                                 }
                             }}),
    [](const ::testing::TestParamInfo<Change>& change) { return change.param.rule; });

// The counterpart to the popups case: a single open popup is allowed, and it is reported by its
// text.
TEST_F(GameRulesTest, OnePopupIsNamedAndBreaksNothing) {
    showPopup("only one");
    EXPECT_EQ(openPopups(), std::vector<std::string>{"the popup \"only one\""});
    EXPECT_EQ(brokenNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lumidrift::monkey
