#include "app/services/SimulatedAdOverlay.h"

#include <string>
#include <utility>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/director/Director.h"
#include "platform/input/EventDispatcher.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "ui/CentredText.h"
#include "ui/GameFont.h"

namespace lumidrift {

// A screen replaced under a running ad takes the panel with it. The ad then
// counts as closed, as if the player had closed it, so the plug-in is free to
// show the next one.
class SimulatedAdOverlay::Panel : public lumi::Layout {
  public:
    std::function<void()> onLeftScreen;

    void onExit() override {
        Layout::onExit();
        if (auto leave = std::exchange(onLeftScreen, nullptr)) {
            // Not in the middle of the scene's teardown.
            lumi::Director::getInstance().performInMainThread(std::move(leave));
        }
    }
};

namespace {

constexpr int overlayZOrder = 100000;

lumi::Text* centredText(const std::string& text, float size, lumi::Vec2 position) {
    lumi::Text* label = makeCentredText(text, size, 560);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    return label;
}

// Counts the pretend video down once a second, then says it may be closed.
void countDown(lumi::Text* label, int secondsLeft) {
    label->setString(secondsLeft > 0 ? "Video ends in " + std::to_string(secondsLeft) + " s"
                                     : "Video finished");
    if (secondsLeft > 0) {
        label->runAction(lumi::Sequence::create(
            lumi::DelayTime::create(1.0),
            lumi::CallFunc::create([label, secondsLeft] { countDown(label, secondsLeft - 1); })));
    }
}

lumi::Button* closeButton(std::function<void()> close, lumi::Vec2 position) {
    lumi::Button* button = lumi::Button::create("button_bg_menu.png");
    button->setScale9Enabled(true);
    button->setCapInsets({{20, 20}, {20, 20}});
    button->setContentSize({260, 90});
    button->setTitleText("Close");
    button->setTitleFontName(kGameFont);
    button->setTitleFontSize(40);
    button->setPosition(position);
    button->addTouchEventListener(
        [close = std::move(close)](lumi::Widget*, lumi::Widget::TouchEventType type) {
            if (type == lumi::Widget::TouchEventType::Ended) {
                close();
            }
        });
    return button;
}

// A keyboard player closes the ad as a one-button popup is answered, and no
// key reaches the screen under it: a restart there would take the ad away
// and count as closing it.
void closeOnKeys(lumi::Node* panel, std::function<void()> close) {
    auto keys = lumi::KeyListener::create();
    keys->setSwallowKeys(true);
    keys->onKeyPressed = [close = std::move(close)](const std::string& key) {
        if (key == "escape" || key == "return" || key == "space") {
            close();
        }
    };
    lumi::Director::getInstance().eventDispatcher().addKeyListener(keys, panel);
}

}  // namespace

SimulatedAdOverlay::SimulatedAdOverlay() = default;

SimulatedAdOverlay::~SimulatedAdOverlay() {
    hideVideo();
}

void SimulatedAdOverlay::showVideo(const lumi::SimulatedVideo& video, std::function<void()> close) {
    hideVideo();
    lumi::Scene* scene = lumi::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // The screen's own size: after the window changed, the screen on show
    // keeps the space it was laid out in, and the ad covers that.
    lumi::Size size = scene->getContentSize();
    auto* panel = lumi::createNode<Panel>();
    panel->setName("layout_simulated_ad");
    panel->setContentSize(size);
    panel->setBackgroundColor({30, 34, 38});
    panel->setBackgroundColorOpacity(240);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    float middle = size.width / 2;
    panel->addChild(centredText(video.label, 44, {middle, size.height * 0.62f}));
    lumi::Text* timer = centredText("", 32, {middle, size.height * 0.48f});
    panel->addChild(timer);
    countDown(timer, static_cast<int>(video.seconds + 0.5f));
    panel->onLeftScreen = close;
    closeOnKeys(panel, close);
    panel->addChild(closeButton(std::move(close), {middle, size.height * 0.3f}));
    scene->addChild(panel, overlayZOrder);
    overlay_.reset(panel);
}

void SimulatedAdOverlay::hideVideo() {
    if (overlay_ == nullptr) {
        return;
    }
    overlay_->onLeftScreen = nullptr;
    overlay_->removeFromParent();
    overlay_ = nullptr;
}

}  // namespace lumidrift
