#pragma once

#include "platform/nodes/Scene.h"

namespace lumi {
class Node;
}

namespace lumidrift {

// The title screen: the scene file's ball rolls across again and again and
// the invitation text pulses.
class HelloWorld : public lumi::Layer {
  public:
    static lumi::Scene* createScene();
    static HelloWorld* create();

    bool init() override;

  private:
    void rollBall();
    void pulseInvitation();
    void setupStartButton();

    lumi::Node* root_ = nullptr;
};

}  // namespace lumidrift
