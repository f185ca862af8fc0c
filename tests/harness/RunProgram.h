#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumidrift::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program to its end in the given folder, with the given arguments and
// no shell in between, and collects what it printed. It inherits this
// process's environment unless one is given ("NAME=value" entries).
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder);
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment);

}  // namespace lumidrift::testing
