/*
 * Drives the message popup through a headless game: a test asks for a popup on a root node, steps
 * frames until it shows and has scaled in, then taps or sends keys. Answers are recorded in a list
 * of strings, so one comparison checks which call backs ran, how often and in what order. A button
 * behind the popup counts the taps that get through, and the dimming layer's visibility tells
 * whether the screen counts as covered. The tests find popups, panels and buttons by walking the
 * node tree, so they depend on the order of children there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "tests/harness/HeadlessGame.h"
#include "ui/MessagePopup.h"

namespace lumidrift {
namespace {

using lumi::Button;
using lumi::Layout;
using lumi::Node;

// A screen as the game's are built: a full-screen root over a button (which
// covers the lower left quarter, being centred on the origin) and a hidden
// dimming layer that takes touches once shown.
class UiMessagePopup : public ::testing::Test {
  protected:
    void SetUp() override {
        lumi::Scene* scene = lumi::Scene::create(lumi::Director::getInstance().getVisibleSize());
        root.reset(Node::create());
        root->setContentSize(lumi::Director::getInstance().getVisibleSize());
        scene->addChild(root.get());
        behind = Button::create();
        behind->setContentSize({640, 1136});
        behind->addTouchEventListener([this](lumi::Widget*, lumi::Widget::TouchEventType type) {
            // Adds 1 for a finished tap and 0 for the other touch events, so one tap counts once.
            behindReleases += type == lumi::Widget::TouchEventType::Ended;
        });
        root->addChild(behind);
        dim = Layout::create();
        dim->setContentSize(root->getContentSize());
        dim->setTouchEnabled(true);
        dim->setVisible(false);
        root->addChild(dim, 0, "layout_dim");
        game.runScene(scene);
        game.step();
    }

    // The popup of the root's children, if there is exactly one shown.
    MessagePopup* shownPopup() const {
        // Two shown popups give nullptr just as none does, so a test that expects a popup here
        // also checks that no second one is visible. Hidden popups, such as one waiting its turn,
        // are passed over.
        std::vector<MessagePopup*> shown;
        for (Node* child : root->getChildren()) {
            auto* popup = dynamic_cast<MessagePopup*>(child);
            if (popup != nullptr && popup->isVisible()) {
                shown.push_back(popup);
            }
        }
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    // Relies on the panel being the popup's first child; the popup must have at least one.
    static Node* panelOf(Node* popup) { return popup->getChildren().front(); }

    // Keeps the order of the panel's children, which the test of the button positions compares as
    // a list.
    static std::vector<Button*> buttonsOf(Node* popup) {
        std::vector<Button*> buttons;
        for (Node* child : panelOf(popup)->getChildren()) {
            if (auto* button = dynamic_cast<Button*>(child)) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    // The title must match exactly. Tests also use the nullptr for a missing title to tell which
    // of two popups is showing.
    static Button* buttonTitled(Node* popup, const std::string& title) {
        for (Button* button : buttonsOf(popup)) {
            if (button->getTitleText() == title) {
                return button;
            }
        }
        return nullptr;
    }

    // Taps the middle of a node, once its popup has scaled in.
    void tapOn(Node* node) {
        // The box is in the parent's coordinates, so the parent converts its middle to world
        // space, with whatever scale the popup has at that moment. The tap itself takes frame
        // coordinates, hence the last conversion.
        lumi::Rect box = node->getBoundingBox();
        lumi::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        lumi::Vec2 world = node->getParent()->convertToWorldSpace(middle);
        game.tap(lumi::Director::getInstance().view().designToFrame(world));
    }

    // The default text makes repeated calls ask for the very same popup, which the test for
    // duplicates needs.
    void showQuestion(int zOrder, const std::string& text = "Are you sure?") {
        MessagePopup::create()->showMessage(
            root.get(), text, "Yes", "No", true, [this] { calls.push_back("yes"); },
            [this] { calls.push_back("no"); }, zOrder);
    }

    // Declared first, so it is made before the nodes below and destroyed after root has let go of
    // its reference.
    testing::HeadlessGame game;
    lumi::RefPtr<Node> root;
    // Plain pointers: unlike root, these two do not keep their nodes alive.
    Button* behind = nullptr;
    Layout* dim = nullptr;
    int behindReleases = 0;
    std::vector<std::string> calls;
};

TEST_F(UiMessagePopup, AppearsTheFrameAfterItIsAskedForAndScalesInOverThreeTenths) {
    showQuestion(1000);
    // Asking alone shows nothing and leaves the screen undimmed; both change in the next step.
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_FALSE(dim->isVisible());
    game.step();
    MessagePopup* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_EQ(popup->getPosition(), (lumi::Vec2{320, 568}));
    // Shows that the scaling starts small; the full size checked below would also hold for a popup
    // that never scaled.
    EXPECT_LT(popup->getScale(), 0.3f);
    game.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

struct ButtonLayout {
    bool twoButtons;
    std::vector<float> buttonXs;
};

// GoogleTest finds this by the type's namespace and uses it to describe the parameter when a case
// fails.
void PrintTo(const ButtonLayout& layout, std::ostream* out) {
    *out << (layout.twoButtons ? "two buttons" : "one button");
}

class UiMessagePopupButtons : public UiMessagePopup,
                              public ::testing::WithParamInterface<ButtonLayout> {};

// The panel is 500 wide, so its middle is 250 and a pair sits at 250 - 100 = 150 and 250 + 100 =
// 350. Comparing whole lists also checks the number of buttons: a single-button popup may not keep
// a second one on its panel.
TEST_P(UiMessagePopupButtons, SitInTheMiddleOrAHundredPointsEitherSide) {
    MessagePopup::create()->showMessage(root.get(), "Hello", "Next", "Share", GetParam().twoButtons,
                                        {}, {}, 900);
    game.step();
    std::vector<float> xs;
    for (Button* button : buttonsOf(shownPopup())) {
        xs.push_back(button->getPosition().x);
        EXPECT_EQ(button->getPosition().y, 40);
        EXPECT_EQ(button->getTitleFontSize(), 40);
    }
    EXPECT_EQ(xs, GetParam().buttonXs);
}

INSTANTIATE_TEST_SUITE_P(Table, UiMessagePopupButtons,
                         ::testing::Values(ButtonLayout{false, {250}},
                                           ButtonLayout{true, {150, 350}}));

TEST_F(UiMessagePopup, ThePanelIsTheMessageHeightAndOneHundredEightyPoints) {
    showQuestion(1000, "Yes?");
    game.step();
    Node* shortPanel = panelOf(shownPopup());
    // Taking the fixed 180 off the panel of a one-line message leaves the height of one line, the
    // measure for the long message below.
    float lineHeight = shortPanel->getContentSize().height - 180;
    EXPECT_GT(lineHeight, 30);
    // The short popup has to be answered first: a second one would wait behind it, and shownPopup
    // would still return the short one.
    tapOn(buttonTitled(shownPopup(), "No"));

    showQuestion(1000, "You can disable swipe backward to undo in setting menu");
    game.step();
    Node* longPanel = panelOf(shownPopup());
    auto* message = dynamic_cast<lumi::Text*>(longPanel->getChildren().front());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getContentSize().width, 460);
    // At least two lines high at a width of 460 means the text was wrapped, not cut or run past
    // the panel.
    EXPECT_GE(message->getContentSize().height, 2 * lineHeight);
    EXPECT_EQ(longPanel->getContentSize().height, message->getContentSize().height + 180);
    EXPECT_EQ(longPanel->getContentSize().width, 500);
}

TEST_F(UiMessagePopup, AReleasedButtonClosesThenRunsItsCallBackWhileThePopupIsHiddenButThere) {
    MessagePopup::create()->showMessage(
        root.get(), "Done", "Next", "Share", true,
        [this] {
            MessagePopup* closing = nullptr;
            for (Node* child : root->getChildren()) {
                // Keeps the first popup found. If it had already left the root, closing would stay
                // null and the call would be recorded as "shown", so "hidden" proves it is still a
                // child.
                closing = closing ? closing : dynamic_cast<MessagePopup*>(child);
            }
            calls.push_back(closing && !closing->isVisible() && !dim->isVisible() ? "hidden"
                                                                                  : "shown");
        },
        {}, 900);
    game.step();
    game.stepSeconds(0.3);
    tapOn(buttonTitled(shownPopup(), "Next"));
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_EQ(game.soundNames().back(), "audio/tap.mp3");
    EXPECT_EQ(shownPopup(), nullptr);
    // By the time the tap returns the popup is gone from the root, not just hidden: it hides, runs
    // the call back, then leaves.
    for (Node* child : root->getChildren()) {
        EXPECT_EQ(dynamic_cast<MessagePopup*>(child), nullptr);
    }
}

TEST_F(UiMessagePopup, TheDimmingLayerBlocksTheScreenBehindUntilThePopupCloses) {
    showQuestion(1000);
    game.step();
    game.stepSeconds(0.3);
    // Frame coordinates count down from the top, so this point is near the lower left corner, over
    // the button behind and clear of the panel. The same tap is repeated after closing to show
    // that it does reach the button.
    game.tap({20, 1116});
    EXPECT_EQ(behindReleases, 0);
    tapOn(buttonTitled(shownPopup(), "No"));
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
    game.tap({20, 1116});
    EXPECT_EQ(behindReleases, 1);
}

// The notice of a failed share and the win popup it brings back, asked for in
// one frame: the second waits, unseen, until the first is answered, and the
// screen stays dimmed in between.
TEST_F(UiMessagePopup, ASecondPopupWaitsUntilTheFirstIsAnswered) {
    MessagePopup::create()->showMessage(
        root.get(), "Please grant permission", "OK", "", false, [this] { calls.push_back("ok"); },
        {}, 1000);
    showQuestion(900, "Well done");
    game.step();
    game.stepSeconds(0.3);
    ASSERT_NE(shownPopup(), nullptr);
    // The first popup is the one on show, though both were asked for in the same frame.
    EXPECT_EQ(buttonTitled(shownPopup(), "Yes"), nullptr);
    tapOn(buttonTitled(shownPopup(), "OK"));
    // Checked before another frame runs: the layer must not go away between the two popups, or the
    // tap below would reach the button.
    EXPECT_TRUE(dim->isVisible());
    game.tap({20, 1116});
    EXPECT_EQ(behindReleases, 0);
    game.stepSeconds(0.3);
    ASSERT_NE(shownPopup(), nullptr);
    tapOn(buttonTitled(shownPopup(), "Yes"));
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "yes"}));
}

// What several presses in one frame ask for is one question, not a pile.
TEST_F(UiMessagePopup, AskingForTheSamePopupAgainWhileItIsOpenOrWaitingAddsNone) {
    showQuestion(1000);
    showQuestion(1000);
    game.step();
    // The first two requests meet while the popup is still waiting, this third one while it is
    // open.
    showQuestion(1000);
    game.step();
    game.stepSeconds(0.3);
    ASSERT_NE(shownPopup(), nullptr);
    tapOn(buttonTitled(shownPopup(), "No"));
    // Gives a wrongly queued copy time to appear. The loop then looks for hidden popups too, which
    // shownPopup would not report.
    game.step(2);
    for (Node* child : root->getChildren()) {
        EXPECT_EQ(dynamic_cast<MessagePopup*>(child), nullptr);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
}

// Without a dimming layer only the panel blocks: a tap on its left edge, over
// the button behind, does not reach that button; a tap beside the panel does.
TEST_F(UiMessagePopup, ThePanelSwallowsTapsOnItself) {
    // With the layer gone, only the panel can be what stops the tap.
    root->removeChild(dim);
    showQuestion(1000, "Well done");
    game.step();
    game.stepSeconds(0.3);
    lumi::Rect panel = panelOf(shownPopup())->getBoundingBox();
    lumi::Vec2 edge = shownPopup()->convertToWorldSpace(
        {panel.origin.x + 10, panel.origin.y + panel.size.height / 4});
    // Makes sure the point lies over the button behind, which reaches to 320 across and 568 up;
    // elsewhere the tap would miss it whatever the panel did.
    ASSERT_LT(edge.x, 320);
    ASSERT_LT(edge.y, 568);
    game.tap(lumi::Director::getInstance().view().designToFrame(edge));
    EXPECT_EQ(behindReleases, 0);
    EXPECT_TRUE(calls.empty());
    game.tap({20, 1116});
    EXPECT_EQ(behindReleases, 1);
}

TEST_F(UiMessagePopup, TheOfferHasItsOptionAboveAReturnThatOnlyCloses) {
    // Counts runs of the option's call back, which must stay at 0 when Return is tapped.
    int options = 0;
    MessagePopup::create()->showAddUndo(root.get(), "View Ad +1 Undo", [&options] { ++options; });
    game.step();
    MessagePopup* offer = shownPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 0);
    EXPECT_EQ(panelOf(offer)->getContentSize(), (lumi::Size{500, 300}));
    EXPECT_EQ(buttonTitled(offer, "View Ad +1 Undo")->getPosition(), (lumi::Vec2{250, 200}));
    EXPECT_EQ(buttonTitled(offer, "Return")->getPosition(), (lumi::Vec2{250, 20}));
    game.stepSeconds(0.3);
    tapOn(buttonTitled(offer, "Return"));
    EXPECT_EQ(options, 0);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_FALSE(dim->isVisible());
}

struct KeyAnswer {
    const char* key;
    std::vector<std::string> calls;
};

void PrintTo(const KeyAnswer& answer, std::ostream* out) {
    *out << answer.key;
}

class UiMessagePopupKeys : public UiMessagePopup,
                           public ::testing::WithParamInterface<KeyAnswer> {};

// The result of answerKey tells whether a popup took the key, not whether a button was pressed: it
// is false with no popup, and true for "up", which runs no call back. Return and space take the
// first button, escape the last.
TEST_P(UiMessagePopupKeys, TakeTheFirstOrTheLastButtonAndNothingElseWhileOpen) {
    EXPECT_FALSE(MessagePopup::answerKey(root.get(), GetParam().key));
    showQuestion(1000);
    game.step();
    game.stepSeconds(0.3);
    EXPECT_TRUE(MessagePopup::answerKey(root.get(), GetParam().key));
    game.step();
    EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Table, UiMessagePopupKeys,
                         ::testing::Values(KeyAnswer{"return", {"yes"}},
                                           KeyAnswer{"space", {"yes"}}, KeyAnswer{"escape", {"no"}},
                                           KeyAnswer{"up", {}}));

// The win popup's second button shares the board: no key takes it by accident.
TEST_F(UiMessagePopup, EscapeLeavesAPopupWithoutADismissingButtonOpen) {
    MessagePopup* popup = MessagePopup::create();
    popup->keepOpenOnEscape();
    popup->showMessage(
        root.get(), "Well done", "Next", "Share", true, [this] { calls.push_back("next"); },
        [this] { calls.push_back("share"); }, 900);
    game.step();
    game.stepSeconds(0.3);
    // Escape is still taken by the popup, so it goes no further, but it neither closes the popup
    // nor runs a call back.
    EXPECT_TRUE(MessagePopup::answerKey(root.get(), "escape"));
    game.step();
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(shownPopup(), nullptr);
    // No step follows: the call back runs within answerKey itself.
    MessagePopup::answerKey(root.get(), "return");
    EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

}  // namespace
}  // namespace lumidrift
