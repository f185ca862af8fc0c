#include "platform/plugins/Notices.h"

#include <algorithm>
#include <utility>

#include "platform/services/Log.h"

namespace lumi {
namespace {

Notices::Shower*& shower() {
    static Notices::Shower* installed = nullptr;
    return installed;
}

}  // namespace

void Notices::post(const std::string& text) {
    // One line in the log, whatever lines the player sees.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    log("notice: %s", line.c_str());
    if (shower() != nullptr && *shower()) {
        (*shower())(text);
    }
}

Notices::Installation::Installation(Shower show)
    : shower_(std::move(show)), installed_(shower(), &shower_) {}

}  // namespace lumi
