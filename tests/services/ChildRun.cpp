#include "tests/services/ChildRun.h"

#include <fcntl.h>
#include <linux/capability.h>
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
        std::uint32_t bit = 1u << (power % 32);
        __user_cap_data_struct& set = sets[power / 32];
        set.effective &= ~bit;
        set.permitted &= ~bit;
        set.inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, sets) == 0;
}
