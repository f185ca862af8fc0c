#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

using Type = Widget::TouchEventType;

// A play-like screen: a layer that claims every touch and reads swipes in its
// per-frame update, over a scene-file tree whose dimming layer is the last
// child at the default z-order.
class PlayLikeLayer : public Layer {
  public:
    static PlayLikeLayer* create() { return createNode<PlayLikeLayer>(); }

    void startTouchHandling() {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch&) {
            ++touchesClaimed;
            return true;
        };
        Director::getInstance().eventDispatcher().addTouchListener(listener, this);
        scheduleUpdate();
    }
    void update(float) override { ++updates; }

    int touchesClaimed = 0;
    int updates = 0;
};

constexpr const char* kPlayTree = R"({
  "kind": "Node", "name": "root",
  "children": [
    {"kind": "Button", "name": "button_menu", "size": [100, 100], "position": [580, 1080]},
    {"kind": "Layout", "name": "layout_main", "size": [560, 560], "anchor": [0.5, 0.5],
     "layout": {"percentPosition": [0.5, 0.45]}},
    {"kind": "Layout", "name": "layout_dim", "backgroundColor": [0, 0, 0],
     "backgroundOpacity": 150, "touchEnabled": true, "visible": false,
     "layout": {"percentSize": [1, 1]}}
  ]
})";

class PlatformScreenSteps : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        writeResource("font/pacifico.ttf");
        Scene* scene = runScene();
        screen = PlayLikeLayer::create();
        root = loadSceneDocument(nlohmann::json::parse(kPlayTree), "PlayScene.csb");
        root->setContentSize(director().getVisibleSize());
        doLayout(root);
        screen->addChild(root);
        scene->addChild(screen);
    }

    // The offer of more undos: a 500 x 300 panel with a title-only "Return"
    // button that closes it, added with the parent's default z-order.
    Node* showOffer() {
        Node* popup = Node::create();
        Layout* panel = Layout::create();
        panel->setContentSize({500, 300});
        panel->setAnchorPoint({0.5f, 0.5f});
        popup->addChild(panel);
        Button* back = Button::create();
        back->setTitleFontName("font/pacifico.ttf");
        back->setTitleFontSize(40);
        back->setTitleText("Return");
        back->setAnchorPoint({0.5f, 0});
        back->setPosition(250, 20);
        back->addTouchEventListener([this, popup](Widget*, Type type) {
            if (type != Type::Ended) {
                return;
            }
            ++returns;
            root->getChildByName("layout_dim")->setVisible(false);
            popup->setVisible(false);
            popup->removeFromParent();
        });
        panel->addChild(back);
        popup->setScale(0.2f);
        popup->runAction(ScaleTo::create(0.3, 1));
        Size size = root->getContentSize();
        popup->setPosition(size.width / 2, size.height / 2);
        root->addChild(popup);
        auto* dim = dynamic_cast<Widget*>(root->getChildByName("layout_dim"));
        dim->setSwallowTouches(true);
        dim->setVisible(true);
        return popup;
    }

    PlayLikeLayer* screen = nullptr;
    Node* root = nullptr;
    int returns = 0;
};

TEST_F(PlatformScreenSteps, AnOfferAtTheDefaultZOrderTakesItsTapsWhileTheDimBlocksTheRest) {
    screen->startTouchHandling();
    // Held, to see it has left the tree after the frame that would free it.
    RefPtr<Node> offer(showOffer());
    frames(18);
    ASSERT_FLOAT_EQ(offer->getScale(), 1);
    // The "Return" title is 120 x 40; the panel's bottom edge is 150 below the
    // centre of the screen, so the button's middle is 130 below it.
    Vec2 centre{320, director().getVisibleSize().height / 2};
    tap({320, 200});
    tap({centre.x, centre.y + 100});
    EXPECT_EQ(screen->touchesClaimed, 0);
    EXPECT_EQ(returns, 0);

    tap({centre.x, centre.y - 130});
    EXPECT_EQ(returns, 1);
    frames(1);
    EXPECT_EQ(offer->getParent(), nullptr);
    tap({320, 200});
    EXPECT_EQ(screen->touchesClaimed, 1);
}

TEST_F(PlatformScreenSteps, AnIntroThatEndsByRemovingItsBallStartsTouchesAndUpdatesAfterIt) {
    Node* ball = Node::create();
    root->addChild(ball);
    ball->runAction(Sequence::create(DelayTime::create(0.3),
                                     EaseQuadraticOut::create(MoveBy::create(1, {700, 0})),
                                     ScaleBy::create(0.3, 1, 0.2f), CallFunc::create([this, ball] {
                                         ball->removeFromParent();
                                         screen->startTouchHandling();
                                     })));
    frames(95);
    tap({320, 600});
    EXPECT_EQ(screen->touchesClaimed, 0);
    EXPECT_EQ(ball->getParent(), root);

    frames(1);  // 1.6 s
    EXPECT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(screen->updates, 0);
    frames(2);
    EXPECT_EQ(screen->updates, 2);
    tap({320, 600});
    EXPECT_EQ(screen->touchesClaimed, 1);
}

// A popup node that counts its lives, so a test can see when it dies.
class CountedPopup : public Node {
  public:
    static CountedPopup* create() { return createNode<CountedPopup>(); }
    CountedPopup() { ++alive; }
    static inline int alive = 0;

  protected:
    ~CountedPopup() override { --alive; }
};

TEST_F(PlatformScreenSteps, APopupMadeNowLivesToBeAddedByTheTaskOfTheNextFrame) {
    frames(1);
    // Made in the middle of a frame, as by a button's handler: the end of this
    // frame comes before the task.
    director().startFrame();
    CountedPopup* shown = CountedPopup::create();
    director().performInMainThread([this, shown] { root->addChild(shown, 1000); }, shown);
    // Its screen went away before the task ran: nothing adopts it.
    CountedPopup* dropped = CountedPopup::create();
    director().performInMainThread([] {}, dropped);
    director().finishFrame();
    EXPECT_EQ(CountedPopup::alive, 2);
    frames(1);
    EXPECT_EQ(shown->getParent(), root);
    EXPECT_EQ(CountedPopup::alive, 1);

    shown->removeFromParent();
    frames(1);
    EXPECT_EQ(CountedPopup::alive, 0);
}

}  // namespace
}  // namespace lumi::testing
