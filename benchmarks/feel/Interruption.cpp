#include "benchmarks/feel/Interruption.h"

#include <csignal>
#include <string>

namespace lumidrift::feel {
namespace {

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) {
    caught = signal;
}

}  // namespace

void catchInterruptions() {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the wait for the game must return when a signal comes.
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGHUP, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }
}

Interrupted::Interrupted(int caughtSignal)
    : std::runtime_error("stopped by signal " + std::to_string(caughtSignal)),
      signal(caughtSignal) {}

bool interrupted() {
    return caught != 0;
}

void throwIfInterrupted() {
    if (interrupted()) {
        throw Interrupted(caught);
    }
}

}  // namespace lumidrift::feel
