#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/plugins/AdPresenter.h"
#include "platform/plugins/AdsPlugin.h"

namespace lumi {

struct SimulatedAdTiming {
    float loadSeconds = 1.0f;
    float videoSeconds = 5.0f;
};

// Ads on desktop, simulated: a preload is "received" after a short delay, and
// showing puts up a labelled pretend video with a close button; showing one
// not received yet fails with a notice to the player. Closing it
// reports "about to be dismissed", takes the video down and reports
// "dismissed"; a video left running to its end earns the reward first. Every
// event is written to the debug log.
class DesktopAds final : public AdsPlugin {
  public:
    // Both the presenter and the scheduler must outlive the plug-in's tasks;
    // tasks that run after the plug-in is gone do nothing.
    DesktopAds(AdPresenter& presenter, DelayScheduler schedule, SimulatedAdTiming timing = {});

    void init() override;
    void setListener(AdListener* listener) override;
    void removeListener(const AdListener* listener) override;
    void preload(const std::string& name) override;
    void show(const std::string& name) override;

  private:
    enum class Load { none, loading, loaded };

    struct Showing {
        std::string name;
        int id = 0;
        bool watchedToEnd = false;
        bool closing = false;
    };

    void after(float seconds, std::function<void()> task);
    // Logs the event and hands it to whichever listener is registered now.
    void report(const char* event, const std::string& name,
                const std::function<void(AdListener&)>& deliver);
    void finishLoading(const std::string& name);
    void finishVideo(int id);
    void close(int id);

    AdPresenter& presenter_;
    DelayScheduler schedule_;
    SimulatedAdTiming timing_;
    AdListener* listener_ = nullptr;
    std::map<std::string, Load> loads_;
    std::unique_ptr<Showing> showing_;
    int nextShowingId_ = 1;
    // Tasks and the close button hold a weak reference to this, so they do
    // nothing once the plug-in is destroyed.
    std::shared_ptr<DesktopAds*> self_;
};

}  // namespace lumi
