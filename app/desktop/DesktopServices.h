#pragma once

#include <string>

#include "app/desktop/SimulatedAdOverlay.h"
#include "platform/plugins/DesktopAds.h"
#include "platform/plugins/DesktopAnalytics.h"
#include "platform/plugins/DesktopShare.h"
#include "platform/plugins/DesktopSocialLogin.h"
#include "platform/plugins/DesktopStoreReview.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"

namespace lumidrift {

// What a phone's platform would give the game, made for the desktop from the
// data folder: the settings store, the shared storage and the five plug-ins.
// It installs them for the game while it lives; make it before the run loop
// and keep it until the run has ended. A plug-in given in `replacements` (the
// browser's share sheet, say) is installed instead of the desktop's; it must
// outlive this.
class DesktopServices {
  public:
    explicit DesktopServices(const lumi::DataDir& dataDir,
                             const lumi::Plugins::Set& replacements = {});
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Lets "/sdcard/..." paths reach the data folder's sdcard/. Call after
    // anything that resets the engine's file settings.
    void mapSharedStorage() const { mapSharedStorageInto(dataDir_); }
    // The same for any data folder, such as a test's own.
    static void mapSharedStorageInto(const lumi::DataDir& dataDir);

  private:
    lumi::DataDir dataDir_;
    lumi::SettingsStore settings_;
    SimulatedAdOverlay adOverlay_;
    lumi::DesktopSocialLogin socialLogin_;
    lumi::DesktopShare share_;
    lumi::DesktopStoreReview storeReview_;
    lumi::DesktopAnalytics analytics_;
    lumi::DesktopAds ads_;
    // Made after what they install, and gone before it.
    lumi::SettingsStore::Installation settingsInstalled_{settings_};
    lumi::Plugins::Installation pluginsInstalled_;
};

}  // namespace lumidrift
