/*
 * Checks how touches and keys find their receiver on a screen: touches are offered from the
 * topmost node downwards until one is claimed and swallowed. PlatformTouch builds a layer whose
 * listener counts the touches it claims, a button on it, and a hidden dimming layout and popup
 * button above; the tests show, hide or disable these and then tap at fixed points. Buttons write
 * their events to vectors, so a test can compare a whole sequence. A table covers the ways to
 * release a button. The later tests cover listeners that share or refuse a touch, handlers that
 * remove nodes or listeners while they run, the change from frame pixels to design points, and
 * keys.
 */
#include <gtest/gtest.h>

#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

using Type = Widget::TouchEventType;

// A screen like the play screen: a layer with its own swallowing listener, a
// button on it, a hidden full-screen dimming layout above both and a popup
// button above that.
class PlatformTouch : public PlatformFixture {
  protected:
    // The tests aim their taps by the numbers set here. The button covers x 220..420 and y
    // 550..650, the popup button the same x and y 250..350, and (100, 900) is clear of both.
    // Z-orders put the popup button (1000) above the dimming layout (100), and that above the
    // button.
    void SetUp() override {
        PlatformFixture::SetUp();
        scene = runScene();
        layer = Layer::create(director().getVisibleSize());
        scene->addChild(layer);
        layerListener = TouchListener::create();
        layerListener->setSwallowTouches(true);
        // Claims whatever gets this far, so layerTouches counts the touches that nothing above the
        // layer took.
        layerListener->onTouchBegan = [this](Touch&) {
            ++layerTouches;
            return true;
        };
        director().eventDispatcher().addTouchListener(layerListener, layer);

        button = makeButton({320, 600}, buttonEvents);
        layer->addChild(button);

        dim = Layout::create();
        dim->setContentSize(director().getVisibleSize());
        dim->setTouchEnabled(true);
        dim->setSwallowTouches(true);
        dim->setVisible(false);
        layer->addChild(dim, 100, "layout_dim");

        popupButton = makeButton({320, 300}, popupEvents);
        layer->addChild(popupButton, 1000);
        popupButton->setVisible(false);
    }

    // The handler keeps a reference to the vector, so the vector has to outlive the last touch
    // that is sent to the button.
    Button* makeButton(Vec2 centre, std::vector<Type>& events) {
        Button* made = Button::create();
        made->setContentSize({200, 100});
        made->setPosition(centre);
        made->addTouchEventListener([&events](Widget*, Type type) { events.push_back(type); });
        return made;
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::shared_ptr<TouchListener> layerListener;
    int layerTouches = 0;
    Button* button = nullptr;
    std::vector<Type> buttonEvents;
    Layout* dim = nullptr;
    Button* popupButton = nullptr;
    std::vector<Type> popupEvents;
};

TEST_F(PlatformTouch, AButtonOnTheLayerTakesTheTouchBeforeTheLayer) {
    tap({320, 600});
    EXPECT_EQ(buttonEvents, (std::vector<Type>{Type::Began, Type::Ended}));
    EXPECT_EQ(layerTouches, 0);
}

TEST_F(PlatformTouch, ATouchBesideTheButtonReachesTheLayer) {
    tap({100, 900});
    EXPECT_TRUE(buttonEvents.empty());
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(PlatformTouch, TheVisibleDimmingLayoutSwallowsTouchesForWhatIsBelow) {
    dim->setVisible(true);
    popupButton->setVisible(true);
    tap({320, 600});
    tap({100, 900});
    EXPECT_TRUE(buttonEvents.empty());
    EXPECT_EQ(layerTouches, 0);
    // The popup button's z-order of 1000 puts it above the layout's 100, so it is asked first and
    // the layout does not block it.
    tap({320, 300});
    EXPECT_EQ(popupEvents, (std::vector<Type>{Type::Began, Type::Ended}));
}

// Two taps with two events each make 4. The layout is hidden for the first, as SetUp leaves it;
// for the second it is shown and still set to swallow, but takes no touches and so swallows none.
TEST_F(PlatformTouch, AHiddenOrUntouchableDimmingLayoutLetsTouchesThrough) {
    tap({320, 600});
    dim->setVisible(true);
    dim->setTouchEnabled(false);
    tap({320, 600});
    EXPECT_EQ(buttonEvents.size(), 4u);
}

// The inner button is itself visible and lies right over the other one, at z-order 50. Hiding its
// parent is enough to make the tap pass to the button below.
TEST_F(PlatformTouch, NodesUnderAnInvisibleAncestorGetNoTouches) {
    Node* panel = Node::create();
    std::vector<Type> events;
    Button* inner = makeButton({320, 600}, events);
    panel->addChild(inner);
    layer->addChild(panel, 50);
    panel->setVisible(false);
    tap({320, 600});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(buttonEvents.size(), 2u);
}

struct ReleaseCase {
    const char* name;
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<Type> events;
};

class PlatformButtonRelease : public PlatformTouch,
                              public ::testing::WithParamInterface<ReleaseCase> {};

// Where a touch begins decides who hears the rest. In DragOff the button took the Began, so it
// still reports the move to y 800, and the end out there becomes Cancelled instead of Ended. In
// StartedOutside it reports nothing, although the touch ends on it.
TEST_P(PlatformButtonRelease, TheButtonIsReleasedOnlyWhenTheTouchEndsInsideIt) {
    for (const auto& [phase, point] : GetParam().touches) {
        touch(phase, point);
    }
    EXPECT_EQ(buttonEvents, GetParam().events);
}

// Both points share x 330, within the button's 220..420; y 610 is within its 550..650 and y 800 is
// above it.
constexpr Vec2 kInside{330, 610};
constexpr Vec2 kOutside{330, 800};

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformButtonRelease,
    ::testing::Values(ReleaseCase{"Tap",
                                  {{TouchPhase::Began, kInside}, {TouchPhase::Ended, kInside}},
                                  {Type::Began, Type::Ended}},
                      ReleaseCase{"DragOff",
                                  {{TouchPhase::Began, kInside},
                                   {TouchPhase::Moved, kOutside},
                                   {TouchPhase::Ended, kOutside}},
                                  {Type::Began, Type::Moved, Type::Cancelled}},
                      ReleaseCase{"DragOffAndBack",
                                  {{TouchPhase::Began, kInside},
                                   {TouchPhase::Moved, kOutside},
                                   {TouchPhase::Moved, kInside},
                                   {TouchPhase::Ended, kInside}},
                                  {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
                      ReleaseCase{"StartedOutside",
                                  {{TouchPhase::Began, kOutside},
                                   {TouchPhase::Moved, kInside},
                                   {TouchPhase::Ended, kInside}},
                                  {}},
                      ReleaseCase{"Cancelled",
                                  {{TouchPhase::Began, kInside}, {TouchPhase::Cancelled, kInside}},
                                  {Type::Began, Type::Cancelled}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Being disabled takes the button out of the search altogether, so it does not act as a shield and
// the layer gets the tap.
TEST_F(PlatformTouch, ADisabledButtonTakesNoTouchAndLetsItThrough) {
    button->setEnabled(false);
    tap({320, 600});
    EXPECT_TRUE(buttonEvents.empty());
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(PlatformTouch, AButtonIsHighlightedOnlyWhileHeldInside) {
    touch(TouchPhase::Began, kInside);
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::Moved, kOutside);
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::Moved, kInside);
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::Ended, kInside);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(PlatformTouch, NonSwallowingListenersShareATouch) {
    // With swallowing off, a claim does not end the search, and a listener on a lower node may
    // claim the same touch.
    layerListener->setSwallowTouches(false);
    auto other = TouchListener::create();
    int otherTouches = 0;
    other->onTouchBegan = [&otherTouches](Touch&) {
        ++otherTouches;
        return true;
    };
    Node* below = Node::create();
    // Z-order -1 puts this node under the layer, so its listener is asked after the layer's.
    scene->addChild(below, -1);
    director().eventDispatcher().addTouchListener(other, below);
    tap({100, 900});
    EXPECT_EQ(layerTouches, 1);
    EXPECT_EQ(otherTouches, 1);
}

TEST_F(PlatformTouch, OnlyTheClaimerHearsTheRestOfTheTouch) {
    std::vector<std::string> heard;
    // The layer's listener is still set to swallow, but it refuses the touch, so the search goes
    // on to the node below and "layer" must not be heard.
    layerListener->onTouchBegan = [](Touch&) { return false; };
    auto claimer = TouchListener::create();
    claimer->onTouchBegan = [](Touch&) { return true; };
    claimer->onTouchMoved = [&heard](Touch& t) {
        // The delta runs from the touch's last point to the new one: 950 - 900 = 50.
        heard.push_back("moved " + std::to_string(static_cast<int>(t.getDelta().y)));
    };
    claimer->onTouchEnded = [&heard](Touch&) { heard.push_back("ended"); };
    layerListener->onTouchMoved = [&heard](Touch&) { heard.push_back("layer"); };
    Node* below = Node::create();
    scene->addChild(below, -1);
    director().eventDispatcher().addTouchListener(claimer, below);
    touch(TouchPhase::Began, {100, 900});
    touch(TouchPhase::Moved, {100, 950});
    touch(TouchPhase::Ended, {100, 950});
    EXPECT_EQ(heard, (std::vector<std::string>{"moved 50", "ended"}));
}

TEST_F(PlatformTouch, AReleaseHandlerMayRemoveItsOwnButtonAndItsParent) {
    Node* popup = Node::create();
    Button* close = Button::create();
    close->setContentSize({100, 100});
    close->setPosition(500, 1000);
    popup->addChild(close);
    layer->addChild(popup, 2000);
    int closes = 0;
    close->addTouchEventListener([popup, &closes](Widget* sender, Type type) {
        if (type == Type::Ended) {
            ++closes;
            // The button leaves the tree inside its own callback and its parent follows, so both
            // have to stay alive until the handler returns.
            sender->removeFromParent();
            popup->removeFromParent();
        }
    });
    tap({500, 1000});
    frames(1);
    // The button is gone by now, so this tap falls through to the layer: one close and one layer
    // touch in all.
    tap({500, 1000});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(PlatformTouch, ATouchHandlerThatRemovesAllListenersStopsLaterTouches) {
    int starts = 0;
    layerListener->onTouchBegan = [&starts](Touch&) {
        ++starts;
        // This takes away the very listener whose handler is running; the fixture's layerListener
        // still holds it, so the handler can finish.
        Director::getInstance().eventDispatcher().removeAllEventListeners();
        return true;
    };
    tap({100, 900});
    tap({100, 900});
    EXPECT_EQ(starts, 1);
    // The button's own handling is not one of the game's listeners.
    tap({320, 600});
    EXPECT_EQ(buttonEvents.size(), 2u);
}

TEST_F(PlatformTouch, FramePixelsBecomeDesignPointsWithYUp) {
    useFrame({768, 1024});
    Vec2 location;
    layerListener->onTouchBegan = [&location](Touch& t) {
        location = t.getLocation();
        return true;
    };
    button->setVisible(false);
    // These are frame pixels with y down. The scale is 1.2, so x is 384 / 1.2 = 320. The visible
    // 854 points are 1024.8 pixels, 0.4 past the frame at top and bottom, so y is (512 + 0.4) /
    // 1.2 = 427.
    director().handleTouch(TouchPhase::Began, {384, 512});
    EXPECT_NEAR(location.x, 320, 1e-3);
    EXPECT_NEAR(location.y, (1024 - 512 + 0.4) / 1.2, 1e-3);
    // Ends the first touch before the next one begins, here at the frame's bottom left corner.
    director().handleTouch(TouchPhase::Ended, {0, 1024});
    director().handleTouch(TouchPhase::Began, {0, 1024});
    EXPECT_NEAR(location.x, 0, 1e-3);
    EXPECT_NEAR(location.y, 0.4 / 1.2, 1e-3);
}

TEST_F(PlatformTouch, KeysReachTheListenersOfTheRunningSceneOnly) {
    std::vector<std::string> keys;
    auto listener = KeyListener::create();
    listener->onKeyPressed = [&keys](const std::string& key) { keys.push_back(key); };
    director().eventDispatcher().addKeyListener(listener, button);
    // No parent holds this node, so the RefPtr has to keep it alive while the keys are sent.
    RefPtr<Node> offstage(Node::create());
    auto unheard = KeyListener::create();
    unheard->onKeyPressed = [&keys](const std::string&) { keys.push_back("offstage"); };
    director().eventDispatcher().addKeyListener(unheard, offstage.get());
    director().handleKey("left");
    director().handleKey("space");
    EXPECT_EQ(keys, (std::vector<std::string>{"left", "space"}));
}

// An overlay that answers keys itself keeps them from the screen under it for
// as long as it is shown.
TEST_F(PlatformTouch, ASwallowingKeyListenerKeepsKeysFromWhatIsDrawnBelowIt) {
    std::vector<std::string> keys;
    auto below = KeyListener::create();
    below->onKeyPressed = [&keys](const std::string& key) { keys.push_back("layer " + key); };
    director().eventDispatcher().addKeyListener(below, layer);
    auto above = KeyListener::create();
    above->setSwallowKeys(true);
    above->onKeyPressed = [&keys](const std::string& key) { keys.push_back("popup " + key); };
    director().eventDispatcher().addKeyListener(above, popupButton);
    popupButton->setVisible(true);
    // While shown, the popup button's listener takes "left" and keeps it from the layer. Once
    // hidden it neither hears "space" nor holds it back.
    director().handleKey("left");
    popupButton->setVisible(false);
    director().handleKey("space");
    EXPECT_EQ(keys, (std::vector<std::string>{"popup left", "layer space"}));
}

}  // namespace
}  // namespace lumi::testing
