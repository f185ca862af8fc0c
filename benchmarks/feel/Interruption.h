#pragma once

#include <stdexcept>

namespace lumidrift::feel {

// Ctrl-C, a hang-up or a kill (SIGINT, SIGHUP, SIGTERM) no longer ends the
// benchmark on the spot, which left its folders behind: the wait for the
// game returns, the game is stopped, and Interrupted unwinds through the
// folders' destructors.
void catchInterruptions();

struct Interrupted : std::runtime_error {
    explicit Interrupted(int signal);
    int signal;
};

// Whether one of those signals came; the other throws Interrupted if so.
bool interrupted();
void throwIfInterrupted();

}  // namespace lumidrift::feel
