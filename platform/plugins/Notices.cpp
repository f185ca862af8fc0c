#include "platform/plugins/Notices.h"

#include <utility>

#include "platform/services/Log.h"

namespace lumi {
namespace {

Notices::Shower& shower() {
    static Notices::Shower installed;
    return installed;
}

}  // namespace

void Notices::post(const std::string& text) {
    log("notice: %s", text.c_str());
    if (shower()) {
        shower()(text);
    }
}

void Notices::install(Shower newShower) {
    shower() = std::move(newShower);
}

}  // namespace lumi
