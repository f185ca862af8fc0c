#include "platform/base/BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace lumi {

void lowerThisThreadsPriority() {
#if defined(__linux__)
    // Still well above an idle thread: the work is wanted soon, only not
    // before a frame. On Linux a thread's niceness is its own, set through
    // its thread id.
    constexpr int kNiceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
#endif
}

}  // namespace lumi
