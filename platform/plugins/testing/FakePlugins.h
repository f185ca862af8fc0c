/*
 * Records calls in public counters and lists that a test reads directly. Nothing is reset between
 * calls, so the values add up over the life of a fake.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/SharePlugin.h"
#include "platform/plugins/SocialLoginPlugin.h"
#include "platform/plugins/StoreReviewPlugin.h"

// The plug-ins without events, for tests: each only records what the game
// asked of it.

namespace lumi {

class FakeShare final : public SharePlugin {
  public:
    void init() override { ++initCount; }
    // Stores a copy, so a test can read the request after the caller's own is gone.
    void nativeShare(const ShareRequest& request) override { requests.push_back(request); }
    // Read afresh at each call, so a test can change the answer midway.
    bool savingNeedsPermission() const override { return needsPermission; }

    int initCount = 0;
    std::vector<ShareRequest> requests;
    // A phone's, by default.
    bool needsPermission = true;
};

class FakeStoreReview final : public StoreReviewPlugin {
  public:
    void init() override { ++initCount; }
    void rate() override { ++rateCount; }

    int initCount = 0;
    int rateCount = 0;
};

class FakeAnalytics final : public AnalyticsPlugin {
  public:
    void init() override { ++initCount; }
    // Repeats are kept, in the order they were logged.
    void logScreen(const std::string& name) override { screens.push_back(name); }

    int initCount = 0;
    std::vector<std::string> screens;
};

class FakeSocialLogin final : public SocialLoginPlugin {
  public:
    void init() override { ++initCount; }

    int initCount = 0;
};

}  // namespace lumi
