#include "menus/HelloWorld.h"

#include "menus/DailyBonus.h"
#include "menus/MenuLook.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/plugins/Plugins.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "settings/SettingsKeyValueStore.h"
#include "ui/MessagePopup.h"
#include "ui/Navigation.h"
#include "ui/SaveProblemNotice.h"

namespace lumidrift {

lumi::Scene* HelloWorld::createScene(const LocalClock& clock) {
    lumi::Scene* scene = lumi::Scene::create(lumi::Director::getInstance().getVisibleSize());
    scene->addChild(HelloWorld::create(clock));
    return scene;
}

HelloWorld* HelloWorld::create(const LocalClock& clock) {
    return lumi::createNode<HelloWorld>(clock);
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    root_ = lumi::loadSceneFile("MainScene.csb");
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    setContentSize(visible);
    root_->setContentSize(visible);
    lumi::doLayout(root_);
    addChild(root_);
    keepTheBooks();
    rollBall();
    pulseInvitation();
    setupStartButton();
    lumi::Plugins::analytics().logScreen("Main Scene");
    lumi::AudioPlayer::getInstance().playEffect("audio/start.mp3");
    return true;
}

void HelloWorld::keepTheBooks() {
    SettingsKeyValueStore store(lumi::SettingsStore::getInstance());
    // Saved as one: a crash between the bonus and its day would grant it
    // again at the next start.
    StoreChange change(store);
    writeFirstLaunchDefaults(store);
    repairUndoStock(store);
    if (isNewDay(store, today_)) {
        loginBonus();
    }
    storeBonusDay(store, today_);
}

void HelloWorld::loginBonus() {
    SettingsKeyValueStore store(lumi::SettingsStore::getInstance());
    grantDailyBonus(store);
    MessagePopup::create()->showMessage(root_,
                                        "Thank you for playing today! Here are 5 Undos for you",
                                        "Yeah", "", false, {}, {}, 1000);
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
    pulseForever(lumi::requireChild<lumi::Node>(root_, "text_tap"));
}

// The play button is only the most obvious place to tap; it takes its own
// touches, so it goes on as well, on release as buttons do.
void HelloWorld::setupStartButton() {
    auto* start = lumi::requireChild<lumi::Button>(root_, "button_start");
    start->addTouchEventListener([this](lumi::Widget*, lumi::Widget::TouchEventType type) {
        if (type == lumi::Widget::TouchEventType::Ended) {
            goOn();
        }
    });
}

void HelloWorld::onEnter() {
    Layer::onEnter();
    setupTouchHandling();
    SaveProblemNotice::attach(root_);
}

void HelloWorld::onExit() {
    SaveProblemNotice::detach(root_);
    Layer::onExit();
}

void HelloWorld::setupTouchHandling() {
    auto touch = lumi::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](lumi::Touch&) {
        goOn();
        return true;
    };
    lumi::Director::getInstance().eventDispatcher().addTouchListener(touch, this);
    // Under the bonus popup the keys answer the popup, as taps do.
    listenToKeys(this, [this](const std::string& key) {
        if (!MessagePopup::answerKey(root_, key) && (key == "return" || key == "space")) {
            goOn();
        }
    });
}

// Only the first of any number of taps and keys leaves: the listeners go at
// once, and the flag covers the play button, whose touch handling is its own.
void HelloWorld::goOn() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    lumi::Director::getInstance().eventDispatcher().removeAllEventListeners();
    playTap();
    Navigation::get().openCategories();
}

}  // namespace lumidrift
