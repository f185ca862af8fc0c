/*
 * Forwards made-up ad events to whichever listener is registered at the moment of the call. Each
 * event is sent alone and at once, so a test chooses the sequence itself, and one sent with no
 * listener is dropped without a trace.
 */
#include "platform/plugins/testing/FakeAds.h"

namespace lumi {

// If screen B has registered since A did, A's late removal matches nothing and B keeps receiving
// events.
void FakeAds::removeListener(const AdListener* oldListener) {
    if (listener == oldListener) {
        listener = nullptr;
    }
}

void FakeAds::deliverReceived(const std::string& name) {
    if (listener != nullptr) {
        listener->adViewDidReceiveAd(name);
    }
}

void FakeAds::deliverFailed(const std::string& name, const std::string& message) {
    if (listener != nullptr) {
        listener->adViewDidFailToReceiveAdWithError(name, message);
    }
}

void FakeAds::deliverWillPresent(const std::string& name) {
    if (listener != nullptr) {
        listener->adViewWillPresentScreen(name);
    }
}

void FakeAds::deliverWillDismiss(const std::string& name) {
    if (listener != nullptr) {
        listener->adViewWillDismissScreen(name);
    }
}

void FakeAds::deliverDismissed(const std::string& name) {
    if (listener != nullptr) {
        listener->adViewDidDismissScreen(name);
    }
}

void FakeAds::deliverWillLeaveApplication(const std::string& name) {
    if (listener != nullptr) {
        listener->adViewWillLeaveApplication(name);
    }
}

// Does nothing visible unless the listener overrides rewardEarned, whose default is empty.
void FakeAds::deliverReward(const std::string& name) {
    if (listener != nullptr) {
        listener->rewardEarned(name);
    }
}

}  // namespace lumi
