#include "platform/base/BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace lumi {

namespace {

// Still well above an idle thread: the work is wanted soon, only not before
// a frame.
constexpr int kNiceness = 10;

}  // namespace

void lowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux a thread's niceness is its own, set through its thread id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
#endif
}

}  // namespace lumi
