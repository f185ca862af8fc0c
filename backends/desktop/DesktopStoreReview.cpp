#include "backends/desktop/DesktopStoreReview.h"

#include "platform/services/Log.h"

namespace lumi {

void DesktopStoreReview::init() {
    log("store review: ready (desktop, no store)");
}

void DesktopStoreReview::rate() {
    log("store review: the player asked to rate the game");
}

}  // namespace lumi
