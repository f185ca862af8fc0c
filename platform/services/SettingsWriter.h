#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace lumi {

// Why a save did not reach the disk: a line for the log and a phrase for the
// player ("no space left on device").
struct SaveFailure {
    std::string logLine;
    std::string reason;
};

// Makes the data folder if need be, then replaces the settings file by the
// image durably (see replaceFileDurably).
std::optional<SaveFailure> writeSettingsImage(const std::filesystem::path& file,
                                              const std::string& image);

// Writes whole settings images, the newest first, on a thread of its own, so
// that the game never waits for the disk. An image handed over while another
// is being written waits for it; a newer one replaces it before it starts, so
// a burst of changes costs two writes at most. Where there are no threads
// (the browser's build without them), each image is written before
// post returns.
//
// Everything but the writing runs on the thread that made the writer.
class SettingsWriter {
  public:
    // Writes one image, giving why it failed. writeSettingsImage in the game;
    // tests hold or count writes through their own.
    using Write = std::function<std::optional<SaveFailure>(const std::string& image)>;

    explicit SettingsWriter(Write write, bool ownThread = threadsAvailable);
    // Waits for the newest image.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void post(std::string image);
    void waitUntilIdle();

    // What the writer has done since the last call.
    struct Progress {
        // Nothing is being written or waiting.
        bool idle = true;
        // The last write finished succeeded: when idle, the file holds the
        // newest image.
        bool lastSaved = true;
        // The first of the writes since that failed.
        std::optional<SaveFailure> failure;
    };
    Progress takeProgress();

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool threadsAvailable = false;
#else
    static constexpr bool threadsAvailable = true;
#endif

  private:
    void run();
    // Called with the lock held; gives it up while writing.
    void writeNext(std::unique_lock<std::mutex>& lock);

    Write write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    bool lastSaved_ = true;
    std::optional<SaveFailure> failure_;
    bool ownThread_;
    std::thread thread_;
};

}  // namespace lumi
