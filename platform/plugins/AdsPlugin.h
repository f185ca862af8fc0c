#pragma once

#include <string>

namespace lumi {

// What the ads plug-in reports about an ad, each event with its placement
// name. Events arrive on the main thread, like every other callback.
class AdListener {
  public:
    virtual ~AdListener() = default;

    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                   const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    // The player followed the ad out of the app.
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;

    // The plug-in's own reward event: the video was watched to its end. The
    // game grants its undo on the dismissal instead, so by default this does
    // nothing.
    virtual void rewardEarned(const std::string& name) { (void)name; }
};

// Rewarded video ads by placement name, with one listener at a time.
class AdsPlugin {
  public:
    virtual ~AdsPlugin() = default;

    virtual void init() = 0;

    // Replaces the listener; it is not owned and must outlive its
    // registration. Null stops all events.
    virtual void setListener(AdListener* listener) = 0;

    // Drops the listener only if it is still the registered one, so a screen
    // going away can never unhook the next screen's listener.
    virtual void removeListener(const AdListener* listener) = 0;

    virtual void preload(const std::string& name) = 0;
    virtual void show(const std::string& name) = 0;
};

}  // namespace lumi
