#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// What went wrong saving a file: the step, the file it was for and the
// system's reason. Two failures with the same message are the same failure.
struct FileError {
    std::string action;  // "write", "rename over", ...
    std::filesystem::path path;
    int error = 0;  // errno

    std::string message() const;
};

// Replaces the file's contents so that after the call returns the new
// contents survive a crash, and at any moment before it the old ones are there
// whole: the text goes to a fresh temporary file in the same folder, which is
// flushed to disk and renamed over the file, and then the folder itself is
// flushed so the rename is kept too. On failure the old file is untouched and
// the temporary file is removed.
std::optional<FileError> replaceFileDurably(const std::filesystem::path& file,
                                            std::string_view contents);

// Appends one line (a newline is added), for a log whose last lines may go
// in a crash: nothing is flushed to disk, so that the caller never waits on
// it. A line torn by an earlier crash is closed first, so it can never
// swallow the new one; a failed write is cut off again, leaving the file as it
// was.
std::optional<FileError> appendLine(const std::filesystem::path& file, std::string_view line);

// Where a flushed file is not lasting yet (the browser keeps its files in
// memory and copies them to IndexedDB only when asked), the back end installs
// the asking here, and every durable write that succeeds ends with it. Empty
// by default: a flushed file is lasting.
void setStorageSync(std::function<void()> sync);

// The suffix of the temporary files replaceFileDurably leaves behind only when
// the process dies during a write: "settings.json" + ".tmp-" + six letters or
// digits.
inline constexpr std::string_view temporarySuffix = ".tmp-";
inline constexpr std::size_t temporaryLetters = 6;

}  // namespace lumi
