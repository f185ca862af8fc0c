#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"
#include "tests/services/ChildRun.h"

// A process killed at any moment while it saves settings must leave a file
// that parses, holding exactly what some prefix of its writes produced, and
// at least every write it had waited for. The child below writes a known
// sequence in bursts of one to five writes, waits for the saves after each,
// and then reports the burst's writes on a pipe; the parent kills it at a
// random point of that sequence, in a burst the writer is still catching up
// with or in a wait, and then checks the file.

namespace {

using lumi::DataDir;
using lumi::SettingsStore;

constexpr int maxWritesPerRound = 5000;

const char* const counterKeys[] = {"num_of_undo", "unlock_level_category_The Start",
                                   "saved_day",   "счёт",
                                   "counter 4",   "counter\t5"};

// Write number i of the sequence. Every value is the write's own number, so
// the state after n writes can be told apart from the state after n + 1.
void applyWrite(long i, SettingsStore& store) {
    if (i % 7 == 6) {
        store.setBoolForKey(i % 2 == 0 ? "sound_on" : "swipe_to_undo", (i / 7) % 2 == 0);
    } else {
        store.setIntegerForKey(counterKeys[i % 6], static_cast<std::int32_t>(i));
    }
}

void applyWrite(long i, nlohmann::json& state) {
    if (i % 7 == 6) {
        state[i % 2 == 0 ? "sound_on" : "swipe_to_undo"] = (i / 7) % 2 == 0;
    } else {
        state[counterKeys[i % 6]] = static_cast<std::int32_t>(i);
    }
}

nlohmann::json stateAfter(long writes) {
    nlohmann::json state = nlohmann::json::object();
    for (long i = 0; i < writes; ++i) {
        applyWrite(i, state);
    }
    return state;
}

[[noreturn]] void writeUntilKilled(const DataDir& dataDir, long firstWrite, int reportPipe) {
    try {
        SettingsStore store(dataDir);
        long burst = 0;
        for (long i = firstWrite; i < firstWrite + maxWritesPerRound; ++i) {
            applyWrite(i, store);
            if (++burst < i % 5 + 1) {
                continue;
            }
            store.waitForSaves();
            const std::string done(static_cast<std::size_t>(burst), '\1');
            if (::write(reportPipe, done.data(), done.size()) != static_cast<ssize_t>(burst)) {
                ::_exit(3);
            }
            burst = 0;
        }
        ::_exit(0);
    } catch (...) {
        ::_exit(4);
    }
}

// Lets the child run until it has reported this many waited-for writes, then
// a little further by a random amount of busy work, so the kill falls in any
// step of a save: writing, flushing, renaming, flushing the folder.
void killAfter(pid_t child, int reportPipe, int writes, int spin) {
    for (int seen = 0; seen < writes;) {
        char done = 0;
        ssize_t got = ::read(reportPipe, &done, 1);
        if (got <= 0) {
            break;
        }
        ++seen;
    }
    killAfterBusyWork(child, spin);
}

// The number of writes the file holds: the smallest n from the first possible
// one whose state matches, or -1 when no prefix of the sequence matches.
long writesHeld(const nlohmann::json& file, long atLeast) {
    nlohmann::json state = stateAfter(atLeast);
    for (long n = atLeast; n <= atLeast + maxWritesPerRound; ++n) {
        if (state == file) {
            return n;
        }
        applyWrite(n, state);
    }
    return -1;
}

TEST(ServicesSettingsCrash, AKilledWriterLeavesAWholeFileWithEveryWriteItWaitedFor) {
    TempFolder folder;
    DataDir dataDir(folder.path());
    std::mt19937 moments(20261223);
    long held = 0;
    long totalWrites = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        int reported = std::uniform_int_distribution<int>(0, 150)(moments);
        int spin = std::uniform_int_distribution<int>(0, 200000)(moments);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeUntilKilled(dataDir, held, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        killAfter(child, pipeEnds[0], reported, spin);
        ::close(pipeEnds[0]);

        std::string text = readFile(dataDir.file("settings.json"));
        nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
        if (held == 0 && reported == 0 && text.empty()) {
            continue;  // killed before its first save: no file yet
        }
        ASSERT_TRUE(file.is_object()) << text;
        long now = writesHeld(file, held + reported);
        ASSERT_GE(now, 0) << "the file matches no waited-for prefix of the writes: " << text;
        totalWrites += now - held;
        held = now;
    }
    EXPECT_GT(totalWrites, 2000);

    SettingsStore reloaded(dataDir);
    EXPECT_EQ(reloaded.getIntegerForKey("num_of_undo"), stateAfter(held).value("num_of_undo", 0));
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.root())) {
        EXPECT_EQ(entry.path().filename(), "settings.json");
    }
}

}  // namespace
