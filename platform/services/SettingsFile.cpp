#include "platform/services/SettingsFile.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/services/CappedFile.h"
#include "platform/services/DurableFile.h"
#include "platform/services/TimeText.h"

namespace lumi {
namespace {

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
// The refusal is empty when the file is out of the way.
std::string moveAside(const std::filesystem::path& file, const std::string& problem,
                      FailureReport& report) {
    std::filesystem::path aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        report.reportOnce("settings file " + file.string() + " is damaged (" + problem +
                          ") and cannot be moved aside: " + error.message() +
                          "; settings are not saved this run");
        return "the damaged settings file can't be moved aside (" + error.message() + ")";
    }
    report.reportOnce("settings file " + file.string() + " was damaged (" + problem +
                      "); kept as " + aside.string() + ", starting from defaults");
    return {};
}

// The names replaceFileDurably gives its temporary files: the file's name,
// the suffix and the letters or digits mkostemp puts in. Anything else
// that merely starts the same way is someone's file, not ours to delete.
bool isLeftoverTemporary(const std::filesystem::directory_entry& entry, const std::string& prefix) {
    std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + temporaryLetters || !name.starts_with(prefix)) {
        return false;
    }
    // Spelled out rather than std::isalnum, which follows the locale.
    auto isLetterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    bool letters = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                               name.end(), isLetterOrDigit);
    std::error_code error;
    return letters && entry.is_regular_file(error) && !entry.is_symlink(error);
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    std::string prefix = file.filename().string() + std::string(temporarySuffix);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (isLeftoverTemporary(entry, prefix)) {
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
    FileText read = readCappedFile(file, maxSettingsBytes);
    if (!read.text) {
        report.reportOnce("cannot read settings file " + file.string() + ": " + read.reason +
                          "; settings are not saved this run");
        loaded.safeToSave = false;
        loaded.refusal = "the settings file can't be read (" + read.reason + ")";
        return loaded;
    }
    ParsedSettings parsed = parseSettingsText(*read.text);
    if (parsed.values) {
        loaded.values = std::move(*parsed.values);
    } else {
        loaded.refusal = moveAside(file, parsed.problem, report);
        loaded.safeToSave = loaded.refusal.empty();
    }
    return loaded;
}

ParsedSettings parseSettingsText(std::string_view text) {
    // The parser would stop at a NUL as at the end, and the next save would
    // drop all that follows it unseen.
    if (text.find('\0') != std::string_view::npos) {
        return {std::nullopt, "it holds a NUL byte"};
    }
    bool tooDeep = false;
    // Told of each object and array before it opens, with the number already
    // open around it; a refused one is skipped without being built.
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        bool opens = event == nlohmann::json::parse_event_t::object_start ||
                     event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxSettingsDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, limitDepth, false);
    if (tooDeep) {
        return {std::nullopt, "it is nested deeper than " + std::to_string(maxSettingsDepth)};
    }
    if (!parsed.is_object()) {
        return {std::nullopt, "it is not a JSON object"};
    }
    return {std::move(parsed), {}};
}

std::string settingsText(const nlohmann::json& values) {
    if (values.empty()) {
        return "{}\n";
    }
    auto compact = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "{";
    const char* separator = "\n  ";
    for (const auto& item : values.items()) {
        text += separator + compact(item.key()) + ": " + compact(item.value());
        separator = ",\n  ";
    }
    return text + "\n}\n";
}

}  // namespace lumi
