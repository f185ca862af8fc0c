/*
 * Formats printf-style messages into newline-ended text and sends each to the sink, or to stderr
 * when none is set, and also to the mirror file if one is open. Formatting happens before the lock
 * is taken; one mutex then guards the output and both settings, so the setters can run while other
 * threads log.
 */
#include "platform/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace lumi {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* mirror = nullptr;
    LogSink sink = nullptr;
};

LogState& state() {
    static LogState instance;
    return instance;
}

std::string formatLine(const char* format, va_list args) {
    // vsnprintf uses up its va_list, so the measuring pass works on a copy and args stays fresh
    // for the second pass.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line = "[lumidrift] ";
    if (length > 0) {
        // For "hi" the length is 2 and the buffer 3, to hold the closing null, which the resize
        // cuts off again.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
        line += text;
    }
    if (line.back() != '\n') {
        line += '\n';
    }
    return line;
}

// The whole line goes out in one write so that lines from a second thread or
// a child process never interleave inside each other.
void writeLine(std::FILE* file, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
}

void writeLog(LogLevel level, const std::string& line) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    if (log.sink != nullptr) {
        // The sink runs with the mutex held, so it must not call log or warn itself.
        log.sink(level, line);
    } else {
        writeLine(stderr, line);
    }
    if (log.mirror != nullptr) {
        writeLine(log.mirror, line);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    writeLog(LogLevel::Info, line);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    writeLog(LogLevel::Problem, line);
}

void setLogSink(LogSink sink) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    log.sink = sink;
}

void setLogFile(const std::filesystem::path& path) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    if (log.mirror != nullptr) {
        std::fclose(log.mirror);
        log.mirror = nullptr;
    }
    if (path.empty()) {
        return;
    }
    log.mirror = std::fopen(path.c_str(), "a");
    if (log.mirror == nullptr) {
        // Written straight to stderr because warn would lock the mutex this function already
        // holds.
        std::fprintf(stderr, "[lumidrift] cannot open the log file %s; logging to stderr only\n",
                     path.c_str());
    }
}

}  // namespace lumi
