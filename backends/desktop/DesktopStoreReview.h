#pragma once

#include <string>

#include "backends/desktop/DesktopSystem.h"
#include "platform/plugins/StoreReviewPlugin.h"

namespace lumi {

// A desktop has no app store of its own: rating the game opens the store's
// page in the default browser, and a notice says it is opening, or why it
// could not, with the link to type in by hand.
class DesktopStoreReview final : public StoreReviewPlugin {
  public:
    DesktopStoreReview(DesktopSystem system, std::string storePage);

    void init() override;
    void rate() override;

  private:
    DesktopSystem system_;
    std::string storePage_;
};

}  // namespace lumi
