#pragma once

#include <filesystem>
#include <string>

namespace lumi {

// Information, or a problem the game goes on through.
enum class LogLevel { Info, Problem };

// The debug log: one line per call on stderr, prefixed "[lumidrift]", and the
// same line appended to a mirror file when one is set. A missing newline at the
// end of the text is added, so every call is exactly one line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A problem the game goes on through (a file it cannot read or write): the
// same line as log() gives, told apart only where lines have levels.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Takes the lines in place of stderr (the mirror file still gets them), for
// a platform whose stderr cannot tell information from problems: a browser's
// console. nullptr gives them back to stderr.
using LogSink = void (*)(LogLevel level, const std::string& line);
void setLogSink(LogSink sink);

// Mirrors every later line into the file, appending; an empty path stops the
// mirror. A file that cannot be opened is reported once on stderr and the log
// goes on without it.
void setLogFile(const std::filesystem::path& path);

}  // namespace lumi
