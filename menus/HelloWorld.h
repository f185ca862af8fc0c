#pragma once

#include "menus/LocalDate.h"
#include "platform/nodes/Scene.h"

namespace lumi {
class Node;
}

namespace lumidrift {

// The title screen: the scene file's ball rolls across again and again and
// the invitation text pulses. Building it writes the first-launch defaults
// and grants the daily bonus; a tap anywhere, Enter or Space go on to the
// categories.
class HelloWorld : public lumi::Layer {
  public:
    // The day comes from the clock given, the device's by default.
    static lumi::Scene* createScene(const LocalClock& clock = LocalClock::system());
    static HelloWorld* create(const LocalClock& clock = LocalClock::system());

    // The day is read once, as the screen is made.
    explicit HelloWorld(const LocalClock& clock) : today_(clock.today()) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Five more undos, announced in a popup.
    void loginBonus();
    void setupTouchHandling();

  private:
    void keepTheBooks();
    void rollBall();
    void pulseInvitation();
    void setupStartButton();
    void goOn();

    LocalDate today_;
    // This screen's child: the tree keeps it alive as long as the screen.
    lumi::Node* root_ = nullptr;
    bool leaving_ = false;
};

}  // namespace lumidrift
