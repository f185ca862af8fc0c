#include "menus/IMListener.h"

#include <memory>

#include "platform/plugins/Plugins.h"
#include "platform/services/Log.h"

namespace lumidrift {

namespace {

int live = 0;

// The one the menus registered last. It may have been replaced by the play
// screen since, but is kept until the next menu listener takes its place.
std::unique_ptr<IMListener>& lastRegistered() {
    static std::unique_ptr<IMListener> listener;
    return listener;
}

}  // namespace

IMListener::IMListener() {
    ++live;
}

IMListener::~IMListener() {
    --live;
}

void IMListener::registerNew() {
    auto listener = std::make_unique<IMListener>();
    lumi::Plugins::ads().setListener(listener.get());
    lastRegistered() = std::move(listener);
}

int IMListener::liveCount() {
    return live;
}

void IMListener::adViewDidReceiveAd(const std::string&) {
    lumi::log("adViewDidReceiveAd");
}

void IMListener::adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) {
    lumi::log("adViewDidFailToReceiveAdWithError");
}

void IMListener::adViewWillPresentScreen(const std::string&) {
    lumi::log("adViewWillPresentScreen");
}

void IMListener::adViewDidDismissScreen(const std::string&) {
    lumi::log("adViewDidDismissScreen");
}

void IMListener::adViewWillDismissScreen(const std::string&) {
    lumi::log("adViewWillDismissScreen");
}

void IMListener::adViewWillLeaveApplication(const std::string&) {
    lumi::log("adViewWillLeaveApplication");
}

}  // namespace lumidrift
