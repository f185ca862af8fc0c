// The program's screenshots and dumps where it may not write them, as an
// ordinary user meets it: each failure is one line naming the file and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/TempFolder.h"
#include "tests/services/ChildRun.h"

namespace lumidrift {
namespace {

// Runs the program in the folder as an ordinary user on the one-line script.
ChildRun playAsOrdinaryUser(const std::filesystem::path& folder, const std::string& line) {
    writeFile(folder / "s.txt", line + "\n");
    return runInChild(folder / "errors.txt", [&folder] {
        if (!becomeOrdinaryUser() || ::chdir(folder.c_str()) != 0) {
            return 20;
        }
        ::execl(LUMIDRIFT_PROGRAM, LUMIDRIFT_PROGRAM, "--headless", "--data-dir", "data",
                "--script", "s.txt", static_cast<char*>(nullptr));
        return 21;
    });
}

// The one line that is not the program's log.
std::string failureLine(const std::string& errors) {
    std::string failures;
    for (std::size_t start = 0; start < errors.size();) {
        std::size_t end = errors.find('\n', start);
        std::string line = errors.substr(start, end - start);
        if (!line.starts_with("[lumidrift] ")) {
            failures += line + "\n";
        }
        start = end == std::string::npos ? errors.size() : end + 1;
    }
    return failures;
}

TEST(ServicesOutputProgram, WhatCannotBeWrittenIsNamedWithItsReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "shut");
    std::filesystem::create_directory(folder.path() / "taken.png");
    std::filesystem::permissions(folder.path() / "shut", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
    struct Case {
        const char* line;
        const char* failure;
    };
    const Case cases[] = {
        {"0.1 dump shut/tree.json",
         "lumidrift: could not write the dump 'shut/tree.json': cannot create a temporary file "
         "beside shut/tree.json: Permission denied\n"},
        {"0.1 screenshot shut/shot.png",
         "lumidrift: could not write the screenshot 'shut/shot.png': cannot create a temporary "
         "file beside shut/shot.png: Permission denied\n"},
        {"0.1 screenshot taken.png",
         "lumidrift: could not write the screenshot 'taken.png': cannot write over the folder "
         "taken.png: Is a directory\n"},
    };
    for (const Case& c : cases) {
        ChildRun run = playAsOrdinaryUser(folder.path(), c.line);
        EXPECT_EQ(run.exitCode, 1) << c.line << "\n" << run.errors;
        EXPECT_EQ(failureLine(run.errors), c.failure) << run.errors;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "shut"));
}

}  // namespace
}  // namespace lumidrift
