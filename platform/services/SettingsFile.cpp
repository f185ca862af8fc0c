#include "platform/services/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/services/DurableFile.h"
#include "platform/services/TimeText.h"

namespace lumi {
namespace {

// The file's bytes, or nothing with errno set when it cannot be read (a
// folder in its place, no permission, an I/O error).
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno != EINTR) {
            int readError = errno;
            ::close(fd);
            errno = readError;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    ::close(fd);
    return text;
}

// "settings.json.damaged-20261223-154634", then "-2", "-3" ... when a file of
// that name is already there from an earlier load.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".damaged-" + fileStamp(std::chrono::system_clock::now());
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Gives false when the file stays where it is: saving over it would then
// destroy the only copy of what a person might still recover from it.
bool moveAside(const std::filesystem::path& file, FailureReport& report) {
    std::filesystem::path aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        report.reportOnce("settings file " + file.string() +
                          " is damaged and cannot be moved aside: " + error.message() +
                          "; settings are not saved this run");
        return false;
    }
    report.reportOnce("settings file " + file.string() + " was damaged; kept as " + aside.string() +
                      ", starting from defaults");
    return true;
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    std::string prefix = file.filename().string() + std::string(temporarySuffix);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

LoadedSettings loadSettingsFile(const std::filesystem::path& file, FailureReport& report) {
    LoadedSettings loaded;
    removeLeftoverTemporaries(file);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return loaded;
    }
    std::optional<std::string> text = readWhole(file);
    if (!text) {
        report.reportOnce("cannot read settings file " + file.string() + ": " +
                          std::strerror(errno) + "; settings are not saved this run");
        loaded.safeToSave = false;
        return loaded;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        loaded.values = std::move(parsed);
    } else {
        loaded.safeToSave = moveAside(file, report);
    }
    return loaded;
}

std::string settingsText(const nlohmann::json& values) {
    return values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace lumi
