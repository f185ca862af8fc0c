/*
 * Meets the plug-in interface with one log line, keeping no state.
 */
#include "backends/desktop/DesktopSocialLogin.h"

#include "platform/services/Log.h"

namespace lumi {

void DesktopSocialLogin::init() {
    log("social login: ready (desktop, no accounts)");
}

}  // namespace lumi
