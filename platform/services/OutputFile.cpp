#include "platform/services/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace lumi {
namespace {

// The temporary file is made private; what the user asked for gets the
// permissions any new file of theirs would.
std::optional<FileError> giveUsualPermissions(const std::filesystem::path& file) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(file.c_str(), 0666 & ~mask) != 0) {
        return FileError{"set the permissions of", file, errno};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> writeOutputFile(const std::filesystem::path& file,
                                         std::string_view contents) {
    // A folder that cannot be made shows as the temporary file's failure.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::filesystem::file_status status = std::filesystem::status(file, ignored);
    if (std::filesystem::is_directory(status)) {
        return FileError{"write over the folder", file, EISDIR};
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return FileError{"replace something other than a regular file", file, EEXIST};
    }
    if (std::optional<FileError> failure = replaceFileDurably(file, contents)) {
        return failure;
    }
    return giveUsualPermissions(file);
}

}  // namespace lumi
