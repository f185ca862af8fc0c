/*
 * Plays out a pretend ad as a chain of delayed tasks and listener events. preload takes a
 * placement from none through loading to loaded, show uses that ad up and puts the video on
 * screen, and close reports the outcome and takes it down. Only one video is up at a time, and its
 * id travels with its timer and close button so that late calls for an earlier video are ignored.
 */
#include "backends/desktop/DesktopAds.h"

#include <stdexcept>
#include <utility>

#include "platform/plugins/Notices.h"
#include "platform/services/Log.h"

namespace lumi {

DesktopAds::DesktopAds(AdPresenter& presenter, DelayScheduler schedule, SimulatedAdTiming timing)
    : presenter_(presenter),
      schedule_(std::move(schedule)),
      timing_(timing),
      self_(std::make_shared<DesktopAds*>(this)) {
    // Refused here, since an empty scheduler would otherwise throw only at the first preload.
    if (!schedule_) {
        throw std::invalid_argument("the simulated ads need a scheduler");
    }
}

void DesktopAds::init() {
    log("ads: simulated ads ready (desktop)");
}

void DesktopAds::setListener(AdListener* listener) {
    listener_ = listener;
}

void DesktopAds::removeListener(const AdListener* listener) {
    // Only the registered listener can clear the slot, so a late removal by an old one leaves its
    // successor in place.
    if (listener_ == listener) {
        listener_ = nullptr;
    }
}

void DesktopAds::preload(const std::string& name) {
    // A name not seen before is entered as none, the enum's zero value.
    Load& load = loads_[name];
    if (load != Load::none) {
        log("ads: %s is already %s", name.c_str(), load == Load::loaded ? "loaded" : "loading");
        return;
    }
    log("ads: preload %s", name.c_str());
    // Set before the task is scheduled, so that even a scheduler running it at once would leave
    // the placement loaded.
    load = Load::loading;
    after(timing_.loadSeconds, [this, name] { finishLoading(name); });
}

// An ad that has not loaded yet is not shown: the player gets a failure and
// no video, so no reward can come of it, and a notice, so that the button
// does not seem dead.
void DesktopAds::show(const std::string& name) {
    if (showing_) {
        log("ads: %s not shown, %s is on screen", name.c_str(), showing_->name.c_str());
        return;
    }
    if (loads_[name] != Load::loaded) {
        Notices::post("The next ad is still loading: try again in a moment");
        report("adViewDidFailToReceiveAdWithError", name, [&name](AdListener& listener) {
            listener.adViewDidFailToReceiveAdWithError(name, "no ad loaded");
        });
        return;
    }
    // A loaded ad serves for one showing; the next needs another preload.
    loads_[name] = Load::none;
    showing_ = std::make_unique<Showing>(Showing{name, nextShowingId_++});
    int id = showing_->id;
    report("adViewWillPresentScreen", name,
           [&name](AdListener& listener) { listener.adViewWillPresentScreen(name); });
    std::weak_ptr<DesktopAds*> alive = self_;
    SimulatedVideo video{name, "Simulated video ad: " + name, timing_.videoSeconds};
    presenter_.showVideo(video, [alive, id] {
        if (auto ads = alive.lock()) {
            (*ads)->close(id);
        }
    });
    after(timing_.videoSeconds, [this, id] { finishVideo(id); });
}

void DesktopAds::after(float seconds, std::function<void()> task) {
    // The tasks capture a bare this, which is valid only while self_ lives; this check guards them
    // all.
    std::weak_ptr<DesktopAds*> alive = self_;
    schedule_(seconds, [alive, task = std::move(task)] {
        if (alive.lock()) {
            task();
        }
    });
}

void DesktopAds::report(const char* event, const std::string& name,
                        const std::function<void(AdListener&)>& deliver) {
    log("ad event %s %s", event, name.c_str());
    if (listener_ != nullptr) {
        deliver(*listener_);
    }
}

void DesktopAds::finishLoading(const std::string& name) {
    // Set before the event, so a listener may show the ad from inside it.
    loads_[name] = Load::loaded;
    report("adViewDidReceiveAd", name,
           [&name](AdListener& listener) { listener.adViewDidReceiveAd(name); });
}

void DesktopAds::finishVideo(int id) {
    // If video 1 is closed after 2 s and video 2 opens at 3 s, the timer of video 1 still fires at
    // 5 s; its id keeps it from marking video 2 as watched.
    if (showing_ && showing_->id == id) {
        showing_->watchedToEnd = true;
        log("ads: the simulated video of %s has ended", showing_->name.c_str());
    }
}

// The placement is free again before any event goes out, so a listener may
// preload the next ad from inside them; a new video can only be shown once
// this one is off the screen.
void DesktopAds::close(int id) {
    // The closing flag stops a second press, or a listener that closes again from inside an event,
    // from earning the reward twice.
    if (!showing_ || showing_->id != id || showing_->closing) {
        return;
    }
    showing_->closing = true;
    // A copy, because the last event goes out after showing_ is gone.
    std::string name = showing_->name;
    if (showing_->watchedToEnd) {
        report("reward", name, [&name](AdListener& listener) { listener.rewardEarned(name); });
    }
    report("adViewWillDismissScreen", name,
           [&name](AdListener& listener) { listener.adViewWillDismissScreen(name); });
    presenter_.hideVideo();
    showing_.reset();
    report("adViewDidDismissScreen", name,
           [&name](AdListener& listener) { listener.adViewDidDismissScreen(name); });
}

}  // namespace lumi
