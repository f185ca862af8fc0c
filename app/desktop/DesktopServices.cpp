#include "app/desktop/DesktopServices.h"

#include "app/desktop/GameTimers.h"
#include "platform/director/Director.h"
#include "platform/plugins/Plugins.h"

namespace lumidrift {

DesktopServices::DesktopServices(const lumi::DataDir& dataDir)
    : dataDir_(dataDir),
      settings_(dataDir),
      share_(dataDir),
      analytics_(dataDir),
      ads_(adOverlay_, runAfter) {
    lumi::SettingsStore::setInstance(&settings_);
    lumi::Plugins::install({&socialLogin_, &share_, &storeReview_, &analytics_, &ads_});
}

DesktopServices::~DesktopServices() {
    lumi::Plugins::uninstall();
    lumi::SettingsStore::setInstance(nullptr);
}

void DesktopServices::mapSharedStorageInto(const lumi::DataDir& dataDir) {
    lumi::Director::getInstance().fileUtils().setSharedStorageMapper(
        [dataDir](const std::string& path) -> std::optional<std::string> {
            auto mapped = dataDir.mapSharedStorage(path);
            return mapped ? std::optional<std::string>(mapped->string()) : std::nullopt;
        });
}

}  // namespace lumidrift
