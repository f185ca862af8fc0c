/*
 * Saves files in two ways: a full replacement through a temporary file, and a cheaper append. Both
 * report a failed step as a FileError built from errno, and a save that gets through its steps
 * ends in synced, which runs the installed storage hook only when nothing failed.
 */
#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace lumi {
namespace {

// Reads errno itself, so it must be called before another system call can overwrite the value.
FileError failure(std::string action, const std::filesystem::path& path) {
    return FileError{std::move(action), path, errno};
}

// Writes every byte, going on after short writes and interrupted calls.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After 4 of 10 bytes are written the view holds the last 6, and the next write starts
        // there.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "settings.json" has no parent path, and opening an empty path would
    // fail.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Some file systems cannot flush a folder and say so with EINVAL; the rename
// is then as durable as they make it, which is not a failure of ours.
std::optional<FileError> syncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = folderOf(file);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return failure("open the folder of", file);
    }
    int synced = ::fsync(fd);
    // close may change errno, so the value fsync left is kept and put back for failure to read.
    int syncError = errno;
    ::close(fd);
    if (synced != 0 && syncError != EINVAL) {
        errno = syncError;
        return failure("flush the folder of", file);
    }
    return std::nullopt;
}

std::optional<FileError> writeAndFlush(int fd, std::string_view contents,
                                       const std::filesystem::path& file) {
    if (!writeAll(fd, contents)) {
        return failure("write", file);
    }
    if (::fsync(fd) != 0) {
        return failure("flush", file);
    }
    return std::nullopt;
}

// True when the last byte is not a newline; an empty file has no line to close. pread needs a
// descriptor open for reading, hence O_RDWR in appendLine.
bool endsTorn(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size == 0) {
        return false;
    }
    char last = '\n';
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

std::function<void()>& storageSync() {
    static std::function<void()> sync;
    return sync;
}

std::optional<FileError> synced(std::optional<FileError> error) {
    if (!error && storageSync()) {
        storageSync()();
    }
    return error;
}

off_t sizeOf(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : 0;
}

}  // namespace

std::string FileError::message() const {
    return "cannot " + action + " " + path.string() + ": " + std::strerror(error);
}

std::optional<FileError> replaceFileDurably(const std::filesystem::path& file,
                                            std::string_view contents) {
    // mkostemp writes the letters it picks over the X's in place. The file is made beside the
    // target because rename cannot cross file systems.
    std::string temporary =
        file.string() + std::string(temporarySuffix) + std::string(temporaryLetters, 'X');
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failure("create a temporary file beside", file);
    }
    std::optional<FileError> error = writeAndFlush(fd, contents, file);
    // close can report a write error too, so it is checked before the rename, but it never
    // replaces an earlier error.
    if (::close(fd) != 0 && !error) {
        error = failure("close", file);
    }
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = failure("rename over", file);
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return synced(syncFolder(file));
}

std::optional<FileError> appendLine(const std::filesystem::path& file, std::string_view line) {
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("open", file);
    }
    off_t oldSize = sizeOf(fd);
    // With "a\nb" in the file, appending "c" writes "\nc\n" as one record, so "b" stays a line of
    // its own.
    std::string record = endsTorn(fd) ? "\n" : "";
    record.append(line);
    record += '\n';
    std::optional<FileError> error;
    if (!writeAll(fd, record)) {
        error = failure("write", file);
        // oldSize was taken before the record was built, so the cut also removes a newline added
        // to close a torn line.
        if (::ftruncate(fd, oldSize) != 0) {
            error->action += " (and could not cut back)";
        }
    }
    ::close(fd);
    return synced(error);
}

void setStorageSync(std::function<void()> sync) {
    storageSync() = std::move(sync);
}

}  // namespace lumi
