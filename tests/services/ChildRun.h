#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Tests that need an ordinary user's permissions or tighter limits run their
// body in a child process, so that what it sets up ends with it.

struct ChildRun {
    int exitCode = -1;  // -1: it did not exit normally (a crash)
    std::string errors;
};

// Runs the body in a child whose stderr goes to a file; the body's result is
// the child's exit code.
ChildRun runInChild(const std::filesystem::path& errorsFile, const std::function<int()>& body);

// Root writes into read-only folders anyway, so a child that needs a folder
// it cannot write gives up the powers by which root overrides permissions:
// the modes then hold for it as for an ordinary user. It stays the owner of
// the test's folder, so it still reaches the folder however closed the
// temporary folder above it is. Does nothing when the test does not run as root.
bool becomeOrdinaryUser();

// Does the given amount of busy work, so that the kill can fall in any step
// of what the child is doing, then kills it with SIGKILL and reaps it. False
// when the child had ended by itself before the kill.
bool killAfterBusyWork(pid_t child, long spin);
