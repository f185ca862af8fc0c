/*
 * Opens the lock file, creating it when missing, and takes an exclusive flock on it without
 * waiting. The lock belongs to the open descriptor, so the object owns that descriptor, and
 * closing it in the destructor lets the lock go.
 */
#include "platform/services/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumi {
namespace {

std::string closedWith(int fd, std::string reason) {
    ::close(fd);
    return reason;
}

}  // namespace

std::variant<DataDirLock, std::string> DataDirLock::take(const DataDir& dataDir) {
    std::filesystem::path file = dataDir.file(fileName);
    // Not through a link, and never waiting on a pipe someone put there.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                    0644);
    if (fd < 0) {
        return std::string("cannot open ") + fileName + " in it: " + std::strerror(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return closedWith(fd, std::string(fileName) + " in it is not a regular file");
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; only an interrupted call
    // goes round again.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return closedWith(fd, "another Lumidrift is playing on it");
        }
        if (errno != EINTR) {
            return closedWith(
                fd, std::string("cannot lock ") + fileName + " in it: " + std::strerror(errno));
        }
    }
    return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) {
    // The source's destructor still runs, and without -1 it would close the descriptor and drop
    // the lock the new object holds.
    other.fd_ = -1;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace lumi
