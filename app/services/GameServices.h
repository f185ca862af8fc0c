#pragma once

#include <string>

#include "app/services/SimulatedAdOverlay.h"
#include "backends/desktop/DesktopAds.h"
#include "backends/desktop/DesktopAnalytics.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/DesktopSocialLogin.h"
#include "backends/desktop/DesktopStoreReview.h"
#include "backends/desktop/DesktopSystem.h"
#include "platform/plugins/Notices.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"

namespace lumidrift {

// What a phone's platform would give the game, made for the desktop from the
// data folder and the back end's desktop: the settings store, the shared
// storage, the five plug-ins and the notices they post, shown in the running
// screen. It installs them for the game while it lives; make it before the
// run loop and keep it until the run has ended. A plug-in given in
// `replacements` (the browser's share sheet, say) is installed instead of the
// desktop's; it must outlive this.
class GameServices {
  public:
    GameServices(const lumi::DataDir& dataDir, const lumi::DesktopSystem& system,
                 const lumi::Plugins::Set& replacements = {});
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Lets "/sdcard/..." paths reach the data folder's sdcard/. Call after
    // anything that resets the engine's file settings.
    void mapSharedStorage() const { mapSharedStorageInto(dataDir_); }
    // The same for any data folder, such as a test's own.
    static void mapSharedStorageInto(const lumi::DataDir& dataDir);
    // Lets a settings store look at its writer once a frame while it works,
    // through the engine's task queue, so that a failed save is told in the
    // frame after the writer met it.
    static void watchSaves(lumi::SettingsStore& settings);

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
    lumi::Notices::Installation noticesInstalled_;
    lumi::Plugins::Installation pluginsInstalled_;
};

}  // namespace lumidrift
