#pragma once

#include "platform/base/Installed.h"
#include "platform/plugins/AdsPlugin.h"
#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/SharePlugin.h"
#include "platform/plugins/SocialLoginPlugin.h"
#include "platform/plugins/StoreReviewPlugin.h"

namespace lumi {

// Where the game finds the platform's plug-ins. The program installs one set
// at start-up (the desktop versions; tests install fakes) and keeps it alive
// while the game runs; the game only calls through these.
class Plugins {
  public:
    struct Set {
        SocialLoginPlugin* socialLogin = nullptr;
        SharePlugin* share = nullptr;
        StoreReviewPlugin* storeReview = nullptr;
        AnalyticsPlugin* analytics = nullptr;
        AdsPlugin* ads = nullptr;
    };

    // Installs a set for as long as it lives. Every pointer must be set (a
    // set lacking one throws std::logic_error); none is owned.
    class Installation {
      public:
        explicit Installation(const Set& set);

      private:
        Set set_;
        Installed<const Set> installed_;
    };

    static bool installed();

    // Each throws std::logic_error while nothing is installed, which is a
    // fault of the program, not of the player.
    static SocialLoginPlugin& socialLogin();
    static SharePlugin& share();
    static StoreReviewPlugin& storeReview();
    static AnalyticsPlugin& analytics();
    static AdsPlugin& ads();
};

}  // namespace lumi
