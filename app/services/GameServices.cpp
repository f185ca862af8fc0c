/*
 * Holds the desktop services as members and connects them to the engine for as long as the object
 * lives. The constructor builds each service, then picks for every plug-in slot either the
 * caller's replacement or its own member, and installs the resulting set. Failed saves and posted
 * notices are passed on to the UI, while deferred work goes through the director's main-thread
 * queue.
 */
#include "app/services/GameServices.h"

#include <cstdlib>
#include <type_traits>

#include "app/services/GameTimers.h"
#include "backends/desktop/PicturesFolder.h"
#include "platform/director/Director.h"
#include "platform/plugins/Notices.h"
#include "ui/AppIdentity.h"
#include "ui/NoticeToast.h"
#include "ui/SaveProblemNotice.h"

namespace lumidrift {

namespace {

std::optional<std::filesystem::path> picturesFolder() {
    return lumi::xdgPicturesFolder([](const char* name) { return std::getenv(name); });
}

// The identity wrapper keeps `own` out of template deduction, so Plugin comes from the replacement
// pointer alone and a desktop member converts to that base type; deducing from both would
// conflict.
template <typename Plugin>
Plugin* either(Plugin* replacement, std::type_identity_t<Plugin>& own) {
    return replacement != nullptr ? replacement : &own;
}

}  // namespace

// Members are built in the order the class declares them, whatever the order here, so adOverlay_
// exists before ads_ takes it.
GameServices::GameServices(const lumi::DataDir& dataDir, const lumi::DesktopSystem& system,
                           const lumi::Plugins::Set& replacements)
    : dataDir_(dataDir),
      settings_(dataDir),
      share_(dataDir, system, picturesFolder),
      storeReview_(system, kStorePageLink),
      analytics_(dataDir),
      ads_(adOverlay_, runAfter),
      noticesInstalled_([](const std::string& text) { NoticeToast::show(text); }),
      pluginsInstalled_(
          {either(replacements.socialLogin, socialLogin_), either(replacements.share, share_),
           either(replacements.storeReview, storeReview_),
           either(replacements.analytics, analytics_), either(replacements.ads, ads_)}) {
    // The settings know nothing of screens: the notice takes the reason to
    // whichever screen is shown.
    settings_.setSaveFailureListener(
        [](const std::string& reason) { SaveProblemNotice::post(reason); });
    watchSaves(settings_);
}

void GameServices::watchSaves(lumi::SettingsStore& settings) {
    settings.setFrameTasks([](std::function<void()> task) {
        lumi::Director::getInstance().performInMainThread(std::move(task));
    });
}

void GameServices::mapSharedStorageInto(const lumi::DataDir& dataDir) {
    // The mapper holds its own copy of the data folder, so it does not depend on the caller's
    // reference staying alive.
    lumi::Director::getInstance().fileUtils().setSharedStorageMapper(
        [dataDir](const std::string& path) -> std::optional<std::string> {
            auto mapped = dataDir.mapSharedStorage(path);
            return mapped ? std::optional<std::string>(mapped->string()) : std::nullopt;
        });
}

}  // namespace lumidrift
