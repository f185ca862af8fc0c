#pragma once

#include "platform/plugins/StoreReviewPlugin.h"

namespace lumi {

// There is no app store on desktop: asking to rate the game is only logged.
class DesktopStoreReview final : public StoreReviewPlugin {
  public:
    void init() override;
    void rate() override;
};

}  // namespace lumi
