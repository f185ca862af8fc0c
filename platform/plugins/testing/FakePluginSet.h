#pragma once

#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakeAds.h"
#include "platform/plugins/testing/FakePlugins.h"

namespace lumi {

// One fake of every plug-in, for programs and tests that need the game's
// plug-ins installed but ask nothing of them.
struct FakePluginSet {
    FakeSocialLogin socialLogin;
    FakeShare share;
    FakeStoreReview storeReview;
    FakeAnalytics analytics;
    FakeAds ads;

    Plugins::Set all() { return {&socialLogin, &share, &storeReview, &analytics, &ads}; }
};

}  // namespace lumi
