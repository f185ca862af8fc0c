/*
 * Routes the log to the browser's console through a sink that reduces the level to a flag.
 */
#include "backends/web/WebConsole.h"

#include <emscripten.h>

#include <string>

#include "platform/services/Log.h"

namespace lumi {

namespace {

// Trailing whitespace goes, line break included, as the console separates entries itself.
EM_JS(void, writeOnConsole, (int problem, const char* line), {
    const text = UTF8ToString(line).trimEnd();
    if (problem) {
        console.warn(text);
    } else {
        console.info(text);
    }
});

void sink(LogLevel level, const std::string& line) {
    writeOnConsole(level == LogLevel::Problem ? 1 : 0, line.c_str());
}

}  // namespace

void logToBrowserConsole() {
    setLogSink(sink);
}

}  // namespace lumi
