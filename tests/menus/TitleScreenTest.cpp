/*
 * Launches the title screen with a fixed date and in-memory input, and checks the daily bonus, the
 * first-launch defaults, and how taps and keys lead on to the categories. A test first stores what
 * an earlier launch would have left, then launches, then reads the settings, the popup and the
 * recorded navigation requests. The title stays in place after a request, so repeated input can be
 * shown to ask only once. While the bonus popup is open it takes the input, and only after it is
 * answered does the title react.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/SettingsKeys.h"
#include "menus/DailyBonus.h"
#include "menus/HelloWorld.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Layout.h"
#include "tests/menus/MenusFixture.h"
#include "ui/MessagePopup.h"

namespace lumidrift {
namespace {

namespace keys = settings_keys;
using testing::findText;

// Searched for word by word in the popup, so it has to match the text on the screen; the 5 is the
// amount the cases below add.
constexpr const char* kBonusText = "Thank you for playing today! Here are 5 Undos for you";

// 24 December 2026, in the settings' encoding.
constexpr LocalDate kChristmasEve{126, 11, 24};

class MenusTitleScreen : public testing::MenusTest {
  protected:
    // Settings have to be stored before this call, because the title works out the bonus as it
    // opens. Calling it again within a test opens a new title on the same settings.
    void launch(LocalDate today) {
        game.runScene(HelloWorld::createScene(FixedClock(today)));
        game.step();
    }

    // Written as three separate integers, with the year counted from 1900 and the month from 0: 24
    // December 2026 is 126, 11, 24.
    void storeDay(LocalDate day) {
        game.settings().setIntegerForKey(keys::kSavedYear, day.year);
        game.settings().setIntegerForKey(keys::kSavedMon, day.month);
        game.settings().setIntegerForKey(keys::kSavedDay, day.day);
    }

    LocalDate storedDay() {
        return {game.settings().getIntegerForKey(keys::kSavedYear),
                game.settings().getIntegerForKey(keys::kSavedMon),
                game.settings().getIntegerForKey(keys::kSavedDay)};
    }

    int stock() { return game.settings().getIntegerForKey(keys::kNumOfUndo); }

    lumi::Node* root() { return game.find({"", "root"}); }

    // A popup counts only while it is visible and carries the bonus text, so a closed one that is
    // merely hidden gives false.
    bool bonusPopupShown() {
        for (lumi::Node* child : root()->getChildren()) {
            if (dynamic_cast<MessagePopup*>(child) != nullptr && child->isVisible() &&
                findText(child, kBonusText) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // A launch after an earlier one: the defaults are already written.
    void returningPlayer(int storedStock, LocalDate lastDay) {
        // Marks the defaults as written; otherwise the launch would count as the first one and
        // replace the stored values.
        game.settings().setBoolForKey(keys::kFirstOpen, true);
        game.settings().setIntegerForKey(keys::kNumOfUndo, storedStock);
        storeDay(lastDay);
    }
};

// One launch: what was stored before it, the day it happens on, and the stock and popup expected
// after it.
struct BonusCase {
    const char* name;
    std::optional<std::pair<int, LocalDate>> before;  // stored stock and day; none: fresh
    LocalDate today;
    int stockAfter;
    bool popup;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BonusCase& c, std::ostream* out) {
    *out << c.name;
}

class MenusDailyBonus : public MenusTitleScreen, public ::testing::WithParamInterface<BonusCase> {};

// The stored day must become today in each case, even when the clock went back and nothing was
// granted.
TEST_P(MenusDailyBonus, GrantsOncePerLaterLocalDayAndStoresToday) {
    const BonusCase& c = GetParam();
    if (c.before) {
        returningPlayer(c.before->first, c.before->second);
    }
    launch(c.today);
    EXPECT_EQ(stock(), c.stockAfter);
    EXPECT_EQ(bonusPopupShown(), c.popup);
    EXPECT_EQ(storedDay(), c.today);
}

// The day is compared as a whole date. 30 November to 24 December is later although 24 is less
// than 30, and 25 December 2025 is earlier than 24 December 2026 although 25 is more than 24. A
// negative stock counts as 0 before the bonus, so -3 becomes 5 and not 2. At the upper end 999998
// + 5 is cut to 999999, and the popup still shows.
INSTANTIATE_TEST_SUITE_P(
    Launches, MenusDailyBonus,
    ::testing::Values(
        BonusCase{"first launch", std::nullopt, kChristmasEve, 5, true},
        BonusCase{"second launch the same day", std::pair{7, kChristmasEve}, kChristmasEve, 7,
                  false},
        BonusCase{"the next day", std::pair{7, LocalDate{126, 11, 23}}, kChristmasEve, 12, true},
        BonusCase{"1 January after 31 December", std::pair{2, LocalDate{126, 11, 31}},
                  LocalDate{127, 0, 1}, 7, true},
        BonusCase{"a later month on an earlier day", std::pair{2, LocalDate{126, 10, 30}},
                  kChristmasEve, 7, true},
        BonusCase{"clock set back a few days", std::pair{3, kChristmasEve}, LocalDate{126, 11, 20},
                  3, false},
        BonusCase{"clock set back a year", std::pair{3, kChristmasEve}, LocalDate{125, 11, 25}, 3,
                  false},
        BonusCase{"stored stock -3 with a bonus", std::pair{-3, LocalDate{126, 11, 23}},
                  kChristmasEve, 5, true},
        BonusCase{"stored stock -3 the same day", std::pair{-3, kChristmasEve}, kChristmasEve, 0,
                  false},
        BonusCase{"the bonus stops at the stock's limit",
                  std::pair{999'998, LocalDate{126, 11, 23}}, kChristmasEve, 999'999, true}),
    [](const ::testing::TestParamInfo<BonusCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "stored stock -3" becomes "stored_stock__3", since the space and the minus each
        // turn into an underscore.
        std::string name;
        for (char c : std::string(param.param.name)) {
            // isalnum is undefined for negative values, which a plain char may hold, hence the
            // cast.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(MenusTitleScreen, FirstLaunchWritesTheDefaults) {
    launch(kChristmasEve);
    EXPECT_TRUE(game.settings().getBoolForKey(keys::kFirstOpen));
    EXPECT_TRUE(game.settings().getBoolForKey(keys::kSwipeToUndo));
    EXPECT_TRUE(game.settings().getBoolForKey(keys::kSoundOn));
}

// Both switches are set against their default of true, so a launch that wrote the defaults again
// would show. The day is unchanged, so the stock stays at 4 too.
TEST_F(MenusTitleScreen, ALaterLaunchKeepsThePlayersSwitches) {
    returningPlayer(4, kChristmasEve);
    game.settings().setBoolForKey(keys::kSoundOn, false);
    game.settings().setBoolForKey(keys::kSwipeToUndo, false);
    launch(kChristmasEve);
    EXPECT_FALSE(game.settings().getBoolForKey(keys::kSoundOn));
    EXPECT_FALSE(game.settings().getBoolForKey(keys::kSwipeToUndo));
    EXPECT_EQ(stock(), 4);
}

// The rules' store interface, noting the order of writes.
class WriteLog final : public KeyValueStore {
  public:
    // Reads answer as a store in which nothing has been written yet.
    bool getBool(std::string_view) const override { return false; }
    std::int32_t getInt(std::string_view) const override { return 0; }
    // Only the key is noted, not the value; the test below is about order.
    void setBool(std::string_view key, bool) override { writes.emplace_back(key); }
    void setInt(std::string_view key, std::int32_t) override { writes.emplace_back(key); }
    std::vector<std::string> writes;
};

// Comparing the whole list also rules out an extra or repeated write. The keys are spelled out,
// which pins the names used in the settings file.
TEST(MenusFirstLaunchDefaults, AreWrittenStockFirstThenTheFlagThenTheSwitches) {
    WriteLog store;
    writeFirstLaunchDefaults(store);
    EXPECT_EQ(store.writes,
              (std::vector<std::string>{"num_of_undo", "first_open", "swipe_to_undo", "sound_on"}));
}

TEST_F(MenusTitleScreen, ReportsItsScreenNameAndPlaysTheStartSound) {
    launch(kChristmasEve);
    EXPECT_EQ(game.analytics.screens, std::vector<std::string>{"Main Scene"});
    EXPECT_EQ(game.soundNames(), std::vector<std::string>{"audio/start.mp3"});
}

TEST_F(MenusTitleScreen, TheDimmingLayerCoversTheScreenAndStopsATapBehindTheBonusPopup) {
    launch(kChristmasEve);
    auto* dim = dynamic_cast<lumi::Layout*>(root()->getChildByName("layout_dim"));
    ASSERT_NE(dim, nullptr);
    // The layer must be as large as the root, or a tap near the edge could pass beside it.
    EXPECT_EQ(dim->getContentSize(), root()->getContentSize());
    ASSERT_TRUE(bonusPopupShown());
    game.stepSeconds(0.5);
    game.tap({320, 60});
    // Waits a full second, so that a request made with a delay would be seen as well.
    game.stepSeconds(1);
    EXPECT_TRUE(navigation.requests.empty());
    EXPECT_TRUE(bonusPopupShown());
}

TEST_F(MenusTitleScreen, AfterTheBonusPopupIsClosedATapGoesOn) {
    launch(kChristmasEve);
    game.stepSeconds(0.5);
    lumi::Node* yeah = findText(root(), "Yeah");
    ASSERT_NE(yeah, nullptr);
    // The point is taken from where the button is drawn, so the test does not depend on the
    // popup's layout.
    game.tap(framePointOf(yeah));
    game.step();
    EXPECT_FALSE(bonusPopupShown());
    game.tap({320, 60});
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
}

// Storing the same day keeps the popup away, so the first tap already goes on. The other four, the
// ball included, must add neither a request nor a second tap sound.
TEST_F(MenusTitleScreen, ManyTapsAnywhereStartOneTransition) {
    returningPlayer(5, kChristmasEve);
    launch(kChristmasEve);
    for (lumi::Vec2 spot :
         {lumi::Vec2{320, 60}, lumi::Vec2{320, 568}, lumi::Vec2{40, 1100}, lumi::Vec2{320, 1020}}) {
        game.tap(spot);
    }
    game.tap(framePointOf(root()->getChildByName("ball")));
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
    EXPECT_EQ(game.soundNames(), (std::vector<std::string>{"audio/start.mp3", "audio/tap.mp3"}));
}

TEST_F(MenusTitleScreen, TapsOnThePlayButtonAndTheInvitationGoOnToo) {
    for (const char* name : {"button_start", "text_tap"}) {
        SCOPED_TRACE(name);
        // Both rounds share one fixture, so the requests of the round before have to go before
        // counting.
        navigation.requests.clear();
        returningPlayer(5, kChristmasEve);
        launch(kChristmasEve);
        game.tap(framePointOf(root()->getChildByName(name)));
        game.tap(framePointOf(root()->getChildByName(name)));
        EXPECT_EQ(navigation.requests.size(), 1u);
    }
}

TEST_F(MenusTitleScreen, EnterOrSpaceGoOnOnce) {
    for (const char* key : {"return", "space"}) {
        SCOPED_TRACE(key);
        navigation.requests.clear();
        // Without a stored day the bonus popup would open and take the first key.
        returningPlayer(5, kChristmasEve);
        launch(kChristmasEve);
        lumi::Director::getInstance().handleKey("a");
        lumi::Director::getInstance().handleKey(key);
        lumi::Director::getInstance().handleKey(key);
        EXPECT_EQ(navigation.requests.size(), 1u);
    }
}

// Keys must not slip past the bonus popup that blocks taps: they answer it.
TEST_F(MenusTitleScreen, UnderTheBonusPopupEnterAnswersItAndOnlyTheNextGoesOn) {
    launch(kChristmasEve);
    ASSERT_TRUE(bonusPopupShown());
    game.stepSeconds(0.5);
    lumi::Director::getInstance().handleKey("return");
    // The step lets the popup close before the next key arrives. No request may exist yet, which
    // shows that Enter was used up by the popup.
    game.step();
    EXPECT_FALSE(bonusPopupShown());
    EXPECT_TRUE(navigation.requests.empty());
    lumi::Director::getInstance().handleKey("space");
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
}

}  // namespace
}  // namespace lumidrift
