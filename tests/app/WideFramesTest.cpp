// Surfaces wider than a tablet's 3:4 (a landscape browser, a phone on its
// side, a square window) show the real screens as a portrait frame of the
// surface's height between bars, touched through the same fit: the screens a
// portrait phone shows for the same inputs, every button inside and
// answering, the bars touching nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScreenNavigator.h"
#include "menus/HelloWorld.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/scenefile/SceneDump.h"
#include "platform/services/Random.h"
#include "platform/widgets/Button.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/HeadlessGame.h"
#include "util/Util.h"

namespace lumidrift {
namespace {

constexpr lumi::Size kPortrait{640, 1136};
constexpr LocalDate kChristmasEve{126, 11, 24};

// What a screen showed at rest, after taps in its bars.
struct Look {
    std::string screen;
    lumi::Size design;
    nlohmann::json tree;
    // The buttons that a press in their middle holds down.
    std::set<std::string> answering;
    // Buttons shown not wholly inside the scene's part of the surface.
    std::vector<std::string> outside;
    // Sounds the taps in the bars played.
    std::size_t barSounds = 0;
    bool barTapsLeftTheScreen = false;
};

lumi::Director& director() {
    return lumi::Director::getInstance();
}

// Where the running scene lands on the surface, in pixels.
lumi::Rect shownScene() {
    const lumi::View& view = director().view();
    return view.designToFrameTransform().applyToRect({{0, 0}, view.getSceneDesignSize()});
}

lumi::Rect onSurface(const lumi::Node& node) {
    return (director().view().designToFrameTransform() * node.getNodeToWorldTransform())
        .applyToRect({{0, 0}, node.getContentSize()});
}

lumi::Vec2 middle(const lumi::Rect& rect) {
    return {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
}

bool inside(const lumi::Rect& rect, const lumi::Rect& area) {
    constexpr float kRounding = 0.5f;
    return rect.origin.x >= area.origin.x - kRounding &&
           rect.origin.y >= area.origin.y - kRounding &&
           rect.origin.x + rect.size.width <= area.origin.x + area.size.width + kRounding &&
           rect.origin.y + rect.size.height <= area.origin.y + area.size.height + kRounding;
}

void shownButtons(lumi::Node* node, std::vector<lumi::Button*>& out) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<lumi::Button*>(node)) {
        out.push_back(button);
    }
    for (lumi::Node* child : node->getChildren()) {
        shownButtons(child, out);
    }
}

// The middles of the bars beside the scene: none on a surface the scene fills.
std::vector<lumi::Vec2> barMiddles() {
    lumi::Rect scene = shownScene();
    lumi::Size surface = director().view().surfaceSize();
    float right = scene.origin.x + scene.size.width;
    std::vector<lumi::Vec2> middles;
    if (scene.origin.x >= 2) {
        middles.push_back({scene.origin.x / 2, surface.height / 2});
    }
    if (surface.width - right >= 2) {
        middles.push_back({(right + surface.width) / 2, surface.height / 2});
    }
    return middles;
}

// The title with the day's bonus, the categories and their about panel, The
// Push's levels, its first level and the play screen's menu, each tapped
// through by its buttons, on a game that starts in one frame and may be
// turned into another on the title.
class Journey {
  public:
    Journey(lumi::Size start, lumi::Size surface) : game_(start) {
        lumi::seedRandom(7);
        game_.runScene(HelloWorld::createScene(FixedClock(kChristmasEve)));
        game_.stepSeconds(0.5);
        game_.changeFrame(surface);
        game_.stepSeconds(1.0);
        look("title with the bonus");
        tap("button_first");
        look("title");
        tap("button_start");
        look("categories");
        tap("button_about");
        look("about");
        tap("button_return");
        tap("button_category_2");
        look("levels");
        tap("button_more");
        tap("button_category_2");
        tap("button_level_1");
        game_.stepSeconds(1.5);  // the intro
        look("play");
        tap("button_menu");
        look("menu");
    }
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    const std::vector<Look>& looks() const { return looks_; }

  private:
    // At its middle, then time for a fade and a popup to settle.
    void tap(const std::string& name) {
        lumi::Node* node = findNamed(director().getRunningScene(), name);
        ASSERT_NE(node, nullptr) << name;
        game_.tap(middle(onSurface(*node)));
        game_.stepSeconds(1.5);
    }

    static lumi::Node* findNamed(lumi::Node* node, const std::string& name) {
        if (node->getName() == name) {
            return node;
        }
        for (lumi::Node* child : node->getChildren()) {
            if (lumi::Node* found = findNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    void look(const std::string& screen) {
        Look seen;
        seen.screen = screen;
        seen.design = director().view().getSceneDesignSize();
        tapTheBars(seen);
        lumi::Scene* scene = director().getRunningScene();
        seen.tree = lumi::dumpSceneGraph(*scene);
        std::vector<lumi::Button*> buttons;
        shownButtons(scene, buttons);
        lumi::Rect area = shownScene();
        lumi::Size surface = director().view().surfaceSize();
        area = {
            {std::max(area.origin.x, 0.0f), std::max(area.origin.y, 0.0f)},
            {std::min(area.size.width, surface.width), std::min(area.size.height, surface.height)}};
        for (lumi::Button* button : buttons) {
            lumi::Rect rect = onSurface(*button);
            if (!inside(rect, area)) {
                seen.outside.push_back(button->getName());
            }
            if (pressHoldsDown(*button, middle(rect))) {
                seen.answering.insert(button->getName());
            }
        }
        looks_.push_back(std::move(seen));
    }

    // A press, taken back: the button shows it and acts on nothing.
    static bool pressHoldsDown(const lumi::Button& button, lumi::Vec2 pixels) {
        director().handleTouch(lumi::TouchPhase::Began, pixels);
        bool held = button.isHighlighted();
        director().handleTouch(lumi::TouchPhase::Cancelled, pixels);
        return held;
    }

    // A portrait run spends the same frames without the taps.
    void tapTheBars(Look& seen) {
        lumi::Scene* before = director().getRunningScene();
        std::size_t sounds = game_.sounds().size();
        std::vector<lumi::Vec2> bars = barMiddles();
        for (lumi::Vec2 bar : bars) {
            game_.tap(bar);
        }
        game_.step(static_cast<int>(2 * (2 - bars.size())));
        game_.stepSeconds(0.5);
        seen.barSounds = game_.sounds().size() - sounds;
        seen.barTapsLeftTheScreen = director().getRunningScene() != before;
    }

    testing::HeadlessGame game_;
    ScreenNavigator navigator_;
    Navigation::Installation navigationInstalled_{navigator_};
    std::vector<Look> looks_;
};

const std::vector<Look>& portraitLooks() {
    static const std::vector<Look> looks = Journey(kPortrait, kPortrait).looks();
    return looks;
}

struct WideCase {
    const char* name;
    lumi::Size surface;
    // The frame the game starts in, turned into the surface on the title.
    lumi::Size start;
};

class AppWideFrames : public ::testing::TestWithParam<WideCase> {};

TEST_P(AppWideFrames, ShowTheScreensOfAPortraitPhoneBetweenBarsThatTouchNothing) {
    const std::vector<Look>& expected = portraitLooks();
    Journey journey(GetParam().start, GetParam().surface);
    const std::vector<Look>& found = journey.looks();
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Look& look = found[i];
        SCOPED_TRACE(look.screen);
        EXPECT_EQ(look.outside, std::vector<std::string>{});
        EXPECT_EQ(look.answering, expected[i].answering);
        EXPECT_EQ(look.barSounds, 0u);
        EXPECT_FALSE(look.barTapsLeftTheScreen);
        // A screen laid out before a turn keeps the space of the frame it
        // was made for; the screens after it are the portrait phone's.
        if (look.design == expected[i].design) {
            std::vector<std::string> differences =
                testing::sceneDifferences(expected[i].tree, look.tree);
            EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
        } else {
            EXPECT_LT(i, 2u) << "only the title on show at the turn keeps its old space";
        }
    }
}

TEST(AppWideFramesPortrait, EveryScreensButtonsAnswer) {
    std::set<std::string> everyOne;
    for (const Look& look : portraitLooks()) {
        everyOne.insert(look.answering.begin(), look.answering.end());
    }
    for (const char* name : {"button_first", "button_start", "button_about", "button_rate",
                             "button_share", "button_return", "button_category_5", "button_more",
                             "button_level_1", "button_reset", "button_menu", "button_buy_undo"}) {
        EXPECT_EQ(everyOne.count(name), 1u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, AppWideFrames,
    ::testing::Values(WideCase{"Landscape1280x720", {1280, 720}, {1280, 720}},
                      WideCase{"Landscape1024x768", {1024, 768}, {1024, 768}},
                      WideCase{"Square1000x1000", {1000, 1000}, {1000, 1000}},
                      WideCase{"PhoneOnItsSide1920x1080", {1920, 1080}, {1920, 1080}},
                      WideCase{"BrowserResizedTo1280x720", {1280, 720}, kPortrait},
                      WideCase{"PhoneTurnedTo1920x1080", {1920, 1080}, {1080, 1920}},
                      WideCase{"TabletTurnedTo1024x768", {1024, 768}, {768, 1024}}),
    [](const ::testing::TestParamInfo<WideCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lumidrift
