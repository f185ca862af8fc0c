#pragma once

#include <string>
#include <variant>

#include "platform/services/DataDir.h"

namespace lumi {

// Keeps a second game off a data folder while one plays on it: each would
// save its own copy of the progress over the other's. The lock is the
// system's advisory lock on the folder's "lumidrift.lock", which the system
// lets go of when the process ends, however it ends, so a game that was
// killed never leaves its folder locked. The file itself stays, empty.
class DataDirLock {
  public:
    static constexpr const char* fileName = "lumidrift.lock";

    // The lock, or why it cannot be had as a phrase for a one-line message:
    // "another Lumidrift is playing on it", "cannot open lumidrift.lock in
    // it: Permission denied". The folder must exist.
    static std::variant<DataDirLock, std::string> take(const DataDir& dataDir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&&) = delete;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

  private:
    explicit DataDirLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace lumi
