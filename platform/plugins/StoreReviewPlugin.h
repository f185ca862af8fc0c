#pragma once

namespace lumi {

// Opens the app store's page where the player rates the game.
class StoreReviewPlugin {
  public:
    virtual ~StoreReviewPlugin() = default;

    virtual void init() = 0;
    virtual void rate() = 0;
};

}  // namespace lumi
