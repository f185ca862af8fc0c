#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumidrift::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the most resident memory it had, from the system
};

// Runs a program to its end in the given folder, with the given arguments and
// no shell in between, and collects what it printed. It inherits this
// process's environment unless one is given ("NAME=value" entries).
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder);
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment);

// Starts the program in the given folder and returns at once with its process
// id, for a test that stops it from outside; its output goes to /dev/null.
pid_t startProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& workingFolder);

}  // namespace lumidrift::testing
