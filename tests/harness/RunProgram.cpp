/*
 * Runs a program as a child process by fork and exec, with its output sent to files. Both
 * runProgram overloads go through run(), which waits for the child, takes its exit code and peak
 * memory, and then reads the two files back. startProgram uses the same child-side steps but
 * returns without waiting.
 */
#include "tests/harness/RunProgram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/TempFolder.h"

namespace lumidrift::testing {
namespace {

// The pointers borrow from the strings in texts, so that vector must stay alive and unchanged
// until exec. Two strings give three pointers, the last one null, which is how exec finds the end
// of the list.
std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void becomeProgram(const std::vector<std::string>& argv,
                                const std::vector<std::string>* environment,
                                const std::filesystem::path& folder,
                                const std::filesystem::path& out,
                                const std::filesystem::path& err) {
    // The folder is entered before exec, so a relative program path is looked up from there; execv
    // and execve do not search PATH.
    if (chdir(folder.c_str()) != 0) {
        // _exit skips the exit handlers and the unflushed stdio buffers that fork copied from the
        // test process.
        _exit(127);
    }
    int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(outFile, STDOUT_FILENO);
    dup2(errFile, STDERR_FILENO);
    std::vector<char*> arguments = pointersTo(argv);
    if (environment != nullptr) {
        std::vector<char*> variables = pointersTo(*environment);
        execve(argv[0].c_str(), arguments.data(), variables.data());
    } else {
        execv(argv[0].c_str(), arguments.data());
    }
    // Reached only when exec fails, since a successful exec does not return.
    _exit(127);
}

ProgramResult run(const std::string& program, const std::vector<std::string>& args,
                  const std::filesystem::path& workingFolder,
                  const std::vector<std::string>* environment) {
    std::filesystem::path out = workingFolder / ".program-out";
    std::filesystem::path err = workingFolder / ".program-err";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t child = fork();
    if (child == 0) {
        becomeProgram(argv, environment, workingFolder, out, err);
    }
    ProgramResult result;
    int status = 0;
    rusage usage{};
    // A child ended by a signal fails WIFEXITED, so exitCode stays -1 and peakKilobytes stays 0.
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
        result.peakKilobytes = usage.ru_maxrss;
    }
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder) {
    return run(program, args, workingFolder, nullptr);
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment) {
    return run(program, args, workingFolder, &environment);
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& workingFolder) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t child = fork();
    if (child == 0) {
        becomeProgram(argv, nullptr, workingFolder, "/dev/null", "/dev/null");
    }
    // Nothing here waits for the child, so the caller has to reap it. The value is -1 when fork
    // failed.
    return child;
}

}  // namespace lumidrift::testing
