/*
 * Reads a whole file into memory up to a byte cap and reports failure as text. The path is opened
 * once, and the type check, the size check and the reads all use that one descriptor, so they
 * concern the same file even if the path is replaced meanwhile.
 */
#include "platform/services/CappedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumi {
namespace {

// Callers build the reason from errno before this runs, so close cannot change it.
FileText failedWith(int fd, std::string reason) {
    if (fd >= 0) {
        ::close(fd);
    }
    return {std::nullopt, std::move(reason)};
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kilobyte = 1024;
    constexpr std::size_t megabyte = kilobyte * kilobyte;
    // The largest unit that divides evenly wins: 1572864 is not a whole number of megabytes, so it
    // gives "1536 KB".
    if (bytes % megabyte == 0) {
        return std::to_string(bytes / megabyte) + " MB";
    }
    if (bytes % kilobyte == 0) {
        return std::to_string(bytes / kilobyte) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileText readCappedFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string tooLarge = "it is larger than " + sizeText(maxBytes);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return failedWith(fd, std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return failedWith(fd, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return failedWith(fd, "it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return failedWith(fd, tooLarge);
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno != EINTR) {
            return failedWith(fd, std::strerror(errno));
        }
        // An interrupted read gives -1, which max turns into an append of nothing, and the loop
        // tries again.
        text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        // Checked while reading, not from the size alone: the file may grow.
        if (text.size() > maxBytes) {
            return failedWith(fd, tooLarge);
        }
    }
    ::close(fd);
    return {std::move(text), {}};
}

}  // namespace lumi
