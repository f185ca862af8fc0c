/*
 * Builds a DesktopSystem whose two services write into this object, so what was asked of them can
 * be read back afterwards.
 */
#include "backends/headless/RecordedSystem.h"

#include "platform/services/Log.h"

namespace lumi {

DesktopSystem RecordedSystem::services() {
    return {[this](const std::string& link) -> std::optional<std::string> {
                log("link: %s (not opened: no desktop in a headless run)", link.c_str());
                links_.push_back(link);
                return std::nullopt;
            },
            [this](const std::string& text) -> std::optional<std::string> {
                // Replaces the earlier text, whereas links pile up.
                clipboard_ = text;
                return std::nullopt;
            }};
}

}  // namespace lumi
