#pragma once

#include <string>
#include <vector>

#include "platform/plugins/AdsPlugin.h"

namespace lumi {

// An ads plug-in for tests: it records what the game asks of it and delivers
// whatever events a test makes up to the listener registered at that moment.
class FakeAds final : public AdsPlugin {
  public:
    void init() override { ++initCount; }
    void setListener(AdListener* newListener) override { listener = newListener; }
    void removeListener(const AdListener* oldListener) override;
    void preload(const std::string& name) override { preloads.push_back(name); }
    void show(const std::string& name) override { shows.push_back(name); }

    // Each sends its event to the current listener, if there is one.
    void deliverReceived(const std::string& name);
    void deliverFailed(const std::string& name, const std::string& message);
    void deliverWillPresent(const std::string& name);
    void deliverWillDismiss(const std::string& name);
    void deliverDismissed(const std::string& name);
    void deliverWillLeaveApplication(const std::string& name);
    void deliverReward(const std::string& name);

    int initCount = 0;
    AdListener* listener = nullptr;
    std::vector<std::string> preloads;
    std::vector<std::string> shows;
};

}  // namespace lumi
