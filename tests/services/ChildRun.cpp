/*
 * Runs a test body in a forked child and turns the child's end into an exit code and its error
 * text, takes root's file powers away from the calling process, and kills a child after a counted
 * delay. The status from waitpid is what tells a normal exit from a death by signal.
 */
#include "tests/services/ChildRun.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "testing/TempFolder.h"

ChildRun runInChild(const std::filesystem::path& errorsFile, const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(errors, STDERR_FILENO);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readFile(errorsFile);
    return run;
}

bool becomeOrdinaryUser() {
    if (::geteuid() != 0) {
        return true;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, sets) != 0) {
        return false;
    }
    for (int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // Out of the bounding set too: a program the child then starts as
        // root would be handed every power back by exec otherwise.
        if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) {
            return false;
        }
        // The sets are split into 32-bit words, so a power's number gives word and bit: CAP_FOWNER
        // is 3, which is bit 3 of word 0.
        std::uint32_t bit = 1u << (power % 32);
        __user_cap_data_struct& set = sets[power / 32];
        set.effective &= ~bit;
        set.permitted &= ~bit;
        set.inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, sets) == 0;
}

bool killAfterBusyWork(pid_t child, long spin) {
    // Volatile keeps the compiler from dropping a loop whose result nobody reads.
    volatile long busy = 0;
    for (long i = 0; i < spin; ++i) {
        busy = busy + 1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that had already ended keeps its own exit status until it is reaped, and the late
    // signal cannot change it.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
