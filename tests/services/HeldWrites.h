#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SettingsWriter.h"

// A settings writer's writes as a test steers them: each one waits at a gate
// until the test opens it, then writes the file as the game does, or fails
// as the test says. The test can wait for a write to reach the gate, so a
// write is under way at a moment it chooses, without sleeping.
class HeldWrites {
  public:
    explicit HeldWrites(std::filesystem::path file) : file_(std::move(file)) {}

    // The seam to hand the store or writer; it must not outlive this.
    lumi::SettingsWriter::Write write();

    // Until this many writes have come to the gate.
    void waitUntilArrived(std::size_t writes);
    // Lets every write through from now on.
    void open();
    // The writes from now on fail with this instead of writing; none: they
    // write again.
    void failWith(std::optional<lumi::SaveFailure> failure);

    // Every image handed to a write, in order, failed ones too.
    std::vector<std::string> images();

  private:
    std::optional<lumi::SaveFailure> pass(const std::string& image);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::optional<lumi::SaveFailure> failure_;
    std::vector<std::string> images_;
};
