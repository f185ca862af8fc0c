/*
 * Builds the desktop's versions of a phone's services and installs them for the game. The
 * constructor sets up the settings and plug-ins, puts the caller's replacement in place of a
 * desktop plug-in where one is given, and sends failed saves to an on-screen notice. Shared
 * storage is mapped by a separate call, since that mapping lives in the director's file settings.
 */
#include "app/desktop/DesktopServices.h"

#include <type_traits>

#include "app/desktop/GameTimers.h"
#include "platform/director/Director.h"
#include "ui/SaveProblemNotice.h"

namespace lumidrift {

namespace {

// type_identity_t keeps `own` out of type deduction: Plugin is the replacement's interface type,
// and the desktop object converts to it.
template <typename Plugin>
Plugin* either(Plugin* replacement, std::type_identity_t<Plugin>& own) {
    return replacement != nullptr ? replacement : &own;
}

}  // namespace

DesktopServices::DesktopServices(const lumi::DataDir& dataDir,
                                 const lumi::Plugins::Set& replacements)
    : dataDir_(dataDir),
      settings_(dataDir),
      share_(dataDir),
      analytics_(dataDir),
      ads_(adOverlay_, runAfter),
      pluginsInstalled_(
          {either(replacements.socialLogin, socialLogin_), either(replacements.share, share_),
           either(replacements.storeReview, storeReview_),
           either(replacements.analytics, analytics_), either(replacements.ads, ads_)}) {
    // The settings know nothing of screens: the notice takes the reason to
    // whichever screen is shown.
    settings_.setSaveFailureListener(
        [](const std::string& reason) { SaveProblemNotice::post(reason); });
}

void DesktopServices::mapSharedStorageInto(const lumi::DataDir& dataDir) {
    // The mapper holds its own copy of the folder, so it does not depend on the caller's object
    // staying alive.
    lumi::Director::getInstance().fileUtils().setSharedStorageMapper(
        [dataDir](const std::string& path) -> std::optional<std::string> {
            auto mapped = dataDir.mapSharedStorage(path);
            return mapped ? std::optional<std::string>(mapped->string()) : std::nullopt;
        });
}

}  // namespace lumidrift
