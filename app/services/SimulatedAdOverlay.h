#pragma once

#include "platform/base/RefPtr.h"
#include "platform/plugins/AdPresenter.h"

namespace lumidrift {

// The desktop's stand-in for a video ad: a dark panel over the whole running
// screen that says plainly it is a simulation, counts the pretend video down
// and offers a close button. It swallows every touch and every key while it is
// up; Escape, Enter and Space press its close button.
class SimulatedAdOverlay final : public lumi::AdPresenter {
  public:
    SimulatedAdOverlay();
    ~SimulatedAdOverlay() override;

    void showVideo(const lumi::SimulatedVideo& video, std::function<void()> close) override;
    void hideVideo() override;

  private:
    class Panel;

    lumi::RefPtr<Panel> overlay_;  // while shown
};

}  // namespace lumidrift
