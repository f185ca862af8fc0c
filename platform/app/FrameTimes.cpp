/*
 * Switches the recording of frame times on by an environment variable and writes the recorded
 * frames out as text in one go.
 */
#include "platform/app/FrameTimes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lumi {

std::unique_ptr<FrameTimes> FrameTimes::fromEnvironment() {
    const char* path = std::getenv(environmentName);
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return std::make_unique<FrameTimes>(path);
}

void FrameTimes::write() const {
    std::FILE* file = std::fopen(path_.c_str(), "w");
    bool written = file != nullptr;
    for (const Frame& frame : frames_) {
        if (!written) {
            break;
        }
        written = std::fprintf(file, "%lld %lld%s\n", static_cast<long long>(frame.start),
                               static_cast<long long>(frame.end), frame.marks.c_str()) > 0;
    }
    // Saved before fclose, which may change errno. Output is buffered, so a full disk may show
    // only at fclose; its error is taken only if no earlier one was met.
    int error = errno;
    if (file != nullptr && std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::fprintf(stderr, "lumidrift: cannot write the frame times to %s: %s\n", path_.c_str(),
                     std::strerror(error));
    }
}

}  // namespace lumi
