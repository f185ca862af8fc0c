#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace lumi {

// A file's whole text, or why it cannot be read: no permission, an I/O
// error, a folder, device or pipe in its place, or a file over the cap. A
// pipe is opened without blocking, so a FIFO with no writer cannot hold the
// game up.
struct FileText {
    std::optional<std::string> text;
    std::string reason;  // "it is not a regular file", "it is larger than 64 MB", ...
};

FileText readCappedFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace lumi
