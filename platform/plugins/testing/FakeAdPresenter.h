#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/plugins/AdPresenter.h"

namespace lumi {

// Stands in for the simulated ad's overlay: remembers what is on screen and
// lets a test press its close button.
class FakeAdPresenter final : public AdPresenter {
  public:
    void showVideo(const SimulatedVideo& video, std::function<void()> close) override {
        shown = video;
        close_ = std::move(close);
        ++showCount;
    }
    void hideVideo() override {
        shown.reset();
        ++hideCount;
    }

    // Presses close on the overlay last shown, even after it was hidden, as a
    // late second click would.
    void pressClose() const {
        if (close_) {
            close_();
        }
    }

    std::optional<SimulatedVideo> shown;
    int showCount = 0;
    int hideCount = 0;

  private:
    std::function<void()> close_;
};

}  // namespace lumi
