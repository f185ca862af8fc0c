#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

// Tests that need another user or tighter limits run their body in a child
// process, so that what it sets up ends with it.

constexpr uid_t nobody = 65534;

struct ChildRun {
    int exitCode = -1;  // -1: it did not exit normally (a crash)
    std::string errors;
};

// Runs the body in a child whose stderr goes to a file; the body's result is
// the child's exit code.
ChildRun runInChild(const std::filesystem::path& errorsFile, const std::function<int()>& body);

// Root writes into read-only folders anyway, so a test that needs a folder it
// cannot write hands the folder to an ordinary user, whom its child becomes.
// Both do nothing when the test does not run as root.
void handToOrdinaryUser(const std::filesystem::path& path);
bool becomeOrdinaryUser();

// Does the given amount of busy work, so that the kill can fall in any step
// of what the child is doing, then kills it with SIGKILL and reaps it. False
// when the child had ended by itself before the kill.
bool killAfterBusyWork(pid_t child, long spin);
