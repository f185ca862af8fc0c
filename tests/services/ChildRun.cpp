#include "tests/services/ChildRun.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/services/TempFolder.h"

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

void handToOrdinaryUser(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), nobody, nobody) != 0) {
        throw std::runtime_error("cannot hand " + path.string() + " to nobody");
    }
}

bool becomeOrdinaryUser() {
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0);
}

bool killAfterBusyWork(pid_t child, long spin) {
    volatile long busy = 0;
    for (long i = 0; i < spin; ++i) {
        busy = busy + 1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
