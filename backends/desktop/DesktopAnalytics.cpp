/*
 * Appends each screen shown to a file in the data folder, as one JSON object per line with its UTC
 * time. When the folder or the file fails, the entry is dropped and the problem goes to report_.
 */
#include "backends/desktop/DesktopAnalytics.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/services/DurableFile.h"
#include "platform/services/Log.h"
#include "platform/services/TimeText.h"

namespace lumi {

DesktopAnalytics::DesktopAnalytics(DataDir dataDir, Clock clock)
    : dataDir_(std::move(dataDir)), clock_(std::move(clock)) {}

void DesktopAnalytics::init() {
    log("analytics: screens are recorded in %s (desktop)", dataDir_.file(fileName).c_str());
}

void DesktopAnalytics::logScreen(const std::string& name) {
    if (std::error_code error = dataDir_.ensureExists()) {
        report_.reportOnce("analytics not saved: cannot create " + dataDir_.root().string() + ": " +
                           error.message());
        return;
    }
    nlohmann::json line = {{"time", isoTimeUtc(clock_())}, {"screen", name}};
    // Indent -1 keeps the object on one line, and line breaks inside a name are escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (std::optional<FileError> error = appendLine(dataDir_.file(fileName), text)) {
        report_.reportOnce("analytics not saved: " + error->message());
    }
}

}  // namespace lumi
