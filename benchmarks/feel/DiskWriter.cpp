/*
 * Forks a child that keeps writing and syncing one file, while the parent keeps just its process
 * id. The constructor starts the child, which stays in the write loop and never returns into the
 * benchmark's code; the destructor kills and reaps it. Asking whether it still runs also reaps a
 * child that has ended, so both paths share the id and must agree on when it is valid.
 */
#include "benchmarks/feel/DiskWriter.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace lumidrift::feel {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr int kBlocksPerSync = 8;
// The file wraps round at this size: the contention lasts, the disk fills not.
constexpr off_t kFileBytes = off_t{256} << 20;

[[noreturn]] void writeForever(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("disk writer: open");
        _exit(1);
    }
    std::vector<char> block(kBlockBytes);
    for (unsigned round = 0;; ++round) {
        for (std::size_t i = 0; i < block.size(); i += 4096) {
            block[i] = static_cast<char>(round + i);
        }
        // The offset steps through 256 slots of 1 MiB: round 255 writes the last slot and round
        // 256 starts again at offset 0.
        off_t at = static_cast<off_t>(round % (kFileBytes / kBlockBytes)) * kBlockBytes;
        if (::pwrite(fd, block.data(), block.size(), at) != static_cast<ssize_t>(block.size()) ||
            (round % kBlocksPerSync == 0 && ::fsync(fd) != 0)) {
            std::perror("disk writer");
            _exit(1);
        }
    }
}

}  // namespace

DiskWriter::DiskWriter(const std::filesystem::path& folder) {
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ < 0) {
        throw std::runtime_error("cannot start the disk writer");
    }
    if (child_ == 0) {
        // It must not outlive a benchmark that stops early.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        writeForever(folder / "contention.bin");
    }
}

DiskWriter::~DiskWriter() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
}

bool DiskWriter::running() {
    if (child_ > 0 && ::waitpid(child_, nullptr, WNOHANG) == child_) {
        // The child has been reaped, so its id may go to another process; clearing it keeps the
        // destructor from signalling that one.
        child_ = -1;
    }
    return child_ > 0;
}

}  // namespace lumidrift::feel
