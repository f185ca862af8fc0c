#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Installed.h"
#include "platform/services/DataDir.h"
#include "platform/services/FailureReport.h"

namespace lumi {

// The persistent key-value store of the game's settings and progress: the
// data folder's "settings.json", one JSON object of every key to a boolean or
// an integer. Every write is on disk before the call returns, so a crash or a
// killed process never loses more than the write under way, and never leaves
// a half-written file.
//
// A missing key, or a value of the other type, reads as the default; such a
// value is left in the file until its key is written. A write the disk
// refuses (full, read-only) is reported once and kept in memory, so the game
// goes on consistently and the next write that succeeds saves it too; the old
// file stays as it was. Writing a value the file already holds costs nothing.
//
// Writes between beginBatch and endBatch are one event: they are saved
// together, in one replacement of the whole file, when the outermost batch
// ends, so a crash keeps all of them or none.
class SettingsStore {
  public:
    static constexpr std::string_view fileName = "settings.json";

    // Loads the data folder's settings file; the folder is made on the first
    // write.
    explicit SettingsStore(const DataDir& dataDir);

    // The store the game reads and writes, installed by the program at
    // start-up (tests install their own). Throws std::logic_error while none
    // is installed.
    static SettingsStore& getInstance();

    // Installs a store for as long as it lives.
    class Installation {
      public:
        explicit Installation(SettingsStore& store);

      private:
        Installed<SettingsStore> installed_;
    };

    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    std::int32_t getIntegerForKey(std::string_view key, std::int32_t defaultValue = 0) const;

    // A key that is not UTF-8 cannot be written into JSON: it is refused and
    // reported, and reads as the default.
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, std::int32_t value);

    // Batches nest; every begin needs its end.
    void beginBatch();
    void endBatch();

    // Told once, the first time a write cannot be kept on disk, with why, as
    // a phrase for the player: "no space left on device", "the settings file
    // is larger than 64 MB". The store goes on trying at every write. A
    // failure before the listener is installed is told on installing.
    using SaveFailureListener = std::function<void(const std::string& reason)>;
    void setSaveFailureListener(SaveFailureListener listener);

    const std::filesystem::path& file() const { return file_; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    void store(std::string_view key, nlohmann::json value);
    void save();
    void failed(const std::string& logLine, const std::string& reason);
    void tellFailure();

    std::filesystem::path file_;
    FailureReport report_;
    nlohmann::json values_;
    bool safeToSave_ = true;
    std::string refusal_;
    // True while the file may differ from values_: the last save failed or
    // was not allowed.
    bool unsaved_ = false;
    int openBatches_ = 0;
    bool batchWritten_ = false;
    SaveFailureListener saveFailureListener_;
    std::string failureReason_;
    bool failureTold_ = false;
};

}  // namespace lumi
