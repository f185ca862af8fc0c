#pragma once

#include <sys/types.h>

#include <filesystem>

namespace lumidrift::feel {

// Disk contention: a child process that writes a large file in the given
// folder over and over and syncs it every few megabytes, for as long as this
// lives. Put it on the file system the game saves to.
class DiskWriter {
  public:
    explicit DiskWriter(const std::filesystem::path& folder);
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // False once the writer has stopped on its own (a write or sync failed),
    // so that figures taken without contention are not passed off as with.
    bool running();

  private:
    pid_t child_ = -1;
};

}  // namespace lumidrift::feel
