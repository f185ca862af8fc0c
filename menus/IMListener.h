#pragma once

#include <string>

#include "platform/plugins/AdsPlugin.h"

namespace lumidrift {

// The ad listener of the menu screens: they show no ads, so it only logs what
// the ads plug-in reports and never touches the undo stock.
class IMListener final : public lumi::AdListener {
  public:
    IMListener();
    ~IMListener() override;
    IMListener(const IMListener&) = delete;
    IMListener& operator=(const IMListener&) = delete;

    // Registers a new listener with the ads plug-in and releases the one the
    // menus registered before, which the plug-in has just let go of: a menu
    // screen is built on every visit, and each kept its listener for good.
    static void registerNew();

    // How many exist now.
    static int liveCount();

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
};

}  // namespace lumidrift
