/*
 * Passes the store page to the system's link service and turns the answer into player feedback:
 * each call to rate posts exactly one notice, and a failure is also logged with its reason.
 */
#include "backends/desktop/DesktopStoreReview.h"

#include <utility>

#include "platform/plugins/Notices.h"
#include "platform/services/Log.h"

namespace lumi {

DesktopStoreReview::DesktopStoreReview(DesktopSystem system, std::string storePage)
    : system_(std::move(system)), storePage_(std::move(storePage)) {}

void DesktopStoreReview::init() {
    log("store review: the store page opens in the browser (desktop)");
}

void DesktopStoreReview::rate() {
    log("store review: the player asked to rate the game");
    // A value here is the reason for failure; an empty optional means success.
    if (std::optional<std::string> failure = system_.openLink(storePage_)) {
        log("store review: cannot open %s: %s", storePage_.c_str(), failure->c_str());
        Notices::post("No browser could open the store page (" + *failure + "). Its address is " +
                      storePage_);
        return;
    }
    Notices::post("Opening the store page in your browser");
}

}  // namespace lumi
