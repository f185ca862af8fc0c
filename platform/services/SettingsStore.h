#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Installed.h"
#include "platform/services/DataDir.h"
#include "platform/services/FailureReport.h"
#include "platform/services/SettingsWriter.h"

namespace lumi {

// The persistent key-value store of the game's settings and progress: the
// data folder's "settings.json", one JSON object of every key to a boolean or
// an integer. The values in memory are the truth, and reads see every write
// at once; each write hands the whole of them to a writer thread, which
// replaces the file by them, so the game never waits for the disk. The file
// always holds a whole set of values the game held, never a half-written
// one: a crash or a killed process loses at most what the writer had not yet
// put on disk, the last moments' writes. Going to the background and the end
// of the store wait for the writer.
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
//
// The store is used from the main thread only.
class SettingsStore {
  public:
    static constexpr std::string_view fileName = "settings.json";

    // Loads the data folder's settings file; the folder is made on the first
    // write. A test may write through its own function in place of
    // writeSettingsImage on the file.
    explicit SettingsStore(const DataDir& dataDir, SettingsWriter::Write write = {});
    // Waits for the last write.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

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

    // Waits until the file holds every write made so far, or the writer has
    // failed at it. The app calls it on going to the background, where the
    // system may end it without a word.
    void waitForSaves();

    // Told once, on the main thread, the first time a write cannot be kept on
    // disk, with why, as a phrase for the player: "no space left on device",
    // "the settings file is larger than 64 MB". The store goes on trying at
    // every write. A failure before the listener is installed is told on
    // installing. The writer's failures are told at the store's next call,
    // or in a later frame through setFrameTasks.
    using SaveFailureListener = std::function<void(const std::string& reason)>;
    void setSaveFailureListener(SaveFailureListener listener);

    // How to run a task on the main thread in a coming frame (the engine's
    // task queue): while the writer works, the store looks at it once a frame
    // so that a failure is told without waiting for the next write. Queued
    // tasks do nothing once the store is gone.
    using FrameTasks = std::function<void(std::function<void()> task)>;
    void setFrameTasks(FrameTasks tasks);

    const std::filesystem::path& file() const { return file_; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    void store(std::string_view key, nlohmann::json value);
    void save();
    // What the writer has done: a failure is reported and told. Gives true
    // while it is still at work.
    bool collectSaves();
    void watchSaves();
    void failed(const std::string& logLine, const std::string& reason);
    void tellFailure();

    std::filesystem::path file_;
    FailureReport report_;
    nlohmann::json values_;
    bool safeToSave_ = true;
    std::string refusal_;
    // True while the file may differ from values_: the last save failed, was
    // not allowed, or is not written yet.
    bool unsaved_ = false;
    // The writer has the newest values and has not finished with them.
    bool awaitingWriter_ = false;
    int openBatches_ = 0;
    bool batchWritten_ = false;
    SaveFailureListener saveFailureListener_;
    std::string failureReason_;
    bool failureTold_ = false;
    FrameTasks frameTasks_;
    bool watching_ = false;
    // What queued tasks hold on to, to find the store while it lives.
    std::shared_ptr<SettingsStore*> self_ = std::make_shared<SettingsStore*>(this);
    // Last: its thread ends, with the last write, before the rest goes.
    SettingsWriter writer_;
};

}  // namespace lumi
