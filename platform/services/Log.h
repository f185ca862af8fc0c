#pragma once

#include <filesystem>

namespace lumi {

// The debug log: one line per call on stderr, prefixed "[lumidrift]", and the
// same line appended to a mirror file when one is set. A missing newline at the
// end of the text is added, so every call is exactly one line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Mirrors every later line into the file, appending; an empty path stops the
// mirror. A file that cannot be opened is reported once on stderr and the log
// goes on without it.
void setLogFile(const std::filesystem::path& path);

}  // namespace lumi
