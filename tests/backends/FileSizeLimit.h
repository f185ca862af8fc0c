#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace lumi::testing {

// Stands in for a nearly full disk while it lives: a write that crosses the
// limit is cut short and the next one fails, in this process and in the
// programs it starts. The signal such a write raises is ignored, as a full
// disk raises none.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    sighandler_t previousSignal_;
};

}  // namespace lumi::testing
