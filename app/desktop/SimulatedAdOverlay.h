#pragma once

#include "platform/plugins/AdPresenter.h"

namespace lumi {
class Node;
}

namespace lumidrift {

// The desktop's stand-in for a video ad: a dark panel over the whole running
// screen that says plainly it is a simulation, counts the pretend video down
// and offers a close button. It swallows every touch while it is up.
class SimulatedAdOverlay final : public lumi::AdPresenter {
  public:
    ~SimulatedAdOverlay() override;

    void showVideo(const lumi::SimulatedVideo& video, std::function<void()> close) override;
    void hideVideo() override;

  private:
    lumi::Node* overlay_ = nullptr;  // retained while shown
};

}  // namespace lumidrift
