#include "menus/HelloWorld.h"

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"

namespace lumidrift {

lumi::Scene* HelloWorld::createScene() {
    lumi::Scene* scene = lumi::Scene::create();
    scene->addChild(HelloWorld::create());
    return scene;
}

HelloWorld* HelloWorld::create() {
    return lumi::createNode<HelloWorld>();
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    root_ = lumi::loadSceneFile("MainScene.csb");
    root_->setContentSize(lumi::Director::getInstance().getVisibleSize());
    lumi::doLayout(root_);
    addChild(root_);
    rollBall();
    pulseInvitation();
    setupStartButton();
    lumi::AudioPlayer::getInstance().playEffect("audio/start.mp3");
    return true;
}

void HelloWorld::rollBall() {
    // The scene file places the ball between the logo and the invitation on
    // every screen shape.
    lumi::Node* ball = lumi::requireChild<lumi::Node>(root_, "ball");
    // Roll right while slowing down, squash flat, jump back to the left edge.
    auto roll = lumi::EaseQuadraticOut::create(lumi::MoveBy::create(1.0, {700, 0}));
    auto squash = lumi::ScaleBy::create(0.3, 1.0f, 0.2f);
    auto restart = lumi::CallFunc::create([ball] {
        ball->setPositionX(0);
        ball->setScale(1.0f);
    });
    ball->runAction(lumi::RepeatForever::create(lumi::Sequence::create(roll, squash, restart)));
}

void HelloWorld::pulseInvitation() {
    auto pulse =
        lumi::Sequence::create(lumi::ScaleTo::create(1.0, 0.9f), lumi::ScaleTo::create(1.0, 1.0f));
    lumi::requireChild<lumi::Node>(root_, "text_tap")
        ->runAction(lumi::RepeatForever::create(pulse));
}

void HelloWorld::setupStartButton() {
    auto* start = lumi::requireChild<lumi::Button>(root_, "button_start");
    start->addTouchEventListener([](lumi::Widget*, lumi::Widget::TouchEventType type) {
        if (type == lumi::Widget::TouchEventType::Ended) {
            lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
        }
    });
}

}  // namespace lumidrift
