// Saves on the writer thread: a burst handed over during a write costs one
// write more, reads see the newest values at once, the end of the store
// waits for a slow write, and a failure met on the writer is told on the
// main thread, once, and tried again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/SettingsStore.h"
#include "platform/services/SettingsWriter.h"
#include "testing/TempFolder.h"
#include "tests/services/HeldWrites.h"

namespace {

using lumi::SettingsStore;
using lumi::SettingsWriter;

class ServicesSettingsWriter : public ::testing::Test {
  protected:
    nlohmann::json fileObject() const { return nlohmann::json::parse(readFile(file)); }

    TempFolder folder;
    lumi::DataDir dataDir{folder.path()};
    std::filesystem::path file = dataDir.file("settings.json");
    HeldWrites writes{file};
};

TEST_F(ServicesSettingsWriter, ABurstHandedOverDuringAWriteCostsOneWriteMore) {
    SettingsWriter writer(writes.write());
    writer.post("first");
    writes.waitUntilArrived(1);
    for (int i = 1; i <= 10; ++i) {
        writer.post("burst " + std::to_string(i));
    }
    EXPECT_FALSE(writer.takeProgress().idle);
    writes.open();
    writer.waitUntilIdle();

    EXPECT_EQ(writes.images(), (std::vector<std::string>{"first", "burst 10"}));
    EXPECT_EQ(readFile(file), "burst 10");
    SettingsWriter::Progress progress = writer.takeProgress();
    EXPECT_TRUE(progress.idle);
    EXPECT_TRUE(progress.lastSaved);
    EXPECT_FALSE(progress.failure);
}

// The threads of this process, as the system counts them.
std::size_t threadCount() {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Most launches change nothing: the writer starts its thread with the first
// image, and one that never gets any ends without having made one.
TEST_F(ServicesSettingsWriter, TheThreadStartsWithTheFirstImage) {
    std::size_t before = threadCount();
    {
        SettingsWriter idle(writes.write());
        EXPECT_EQ(threadCount(), before);
    }
    SettingsWriter writer(writes.write());
    EXPECT_EQ(threadCount(), before);
    writer.post("first");
    writes.waitUntilArrived(1);
    // More than one under ThreadSanitizer, which starts a thread of its own
    // with the first one made.
    EXPECT_GT(threadCount(), before);
    writes.open();
    writer.waitUntilIdle();
    EXPECT_EQ(readFile(file), "first");
}

// The browser's build, without threads.
TEST_F(ServicesSettingsWriter, WithoutAThreadEachImageIsWrittenBeforePostReturns) {
    writes.open();
    SettingsWriter writer(writes.write(), false);
    writer.post("one");
    EXPECT_EQ(readFile(file), "one");
    writes.failWith(lumi::SaveFailure{"settings not saved: full", "no space left on device"});
    writer.post("two");

    SettingsWriter::Progress progress = writer.takeProgress();
    EXPECT_TRUE(progress.idle);
    EXPECT_FALSE(progress.lastSaved);
    ASSERT_TRUE(progress.failure);
    EXPECT_EQ(progress.failure->reason, "no space left on device");
    EXPECT_EQ(readFile(file), "one");
}

TEST_F(ServicesSettingsWriter, ReadsSeeTheNewestValuesWhileTheWriterCatchesUp) {
    SettingsStore store(dataDir, writes.write());
    store.setIntegerForKey("num_of_undo", 1);
    writes.waitUntilArrived(1);
    for (int stock = 2; stock <= 20; ++stock) {
        store.setIntegerForKey("num_of_undo", stock);
        EXPECT_EQ(store.getIntegerForKey("num_of_undo"), stock);
    }
    store.setBoolForKey("sound_on", true);
    EXPECT_TRUE(store.getBoolForKey("sound_on"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "the first write is still held";

    writes.open();
    store.waitForSaves();
    EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 20}, {"sound_on", true}}));
    EXPECT_EQ(writes.images().size(), 2u) << "the burst cost one write";
}

TEST_F(ServicesSettingsWriter, TheEndOfTheStoreWaitsForASlowWriteAndTheNewestValues) {
    {
        SettingsStore store(dataDir, writes.write());
        store.setIntegerForKey("num_of_undo", 1);
        writes.waitUntilArrived(1);
        store.setIntegerForKey("num_of_undo", 2);
        store.setIntegerForKey("saved_day", 26);
        writes.open();
    }
    EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 2}, {"saved_day", 26}}));
}

// Tasks queued for a coming frame, run by the test a frame at a time.
class Frames {
  public:
    SettingsStore::FrameTasks tasks() {
        return [this](std::function<void()> task) { queued_.push_back(std::move(task)); };
    }

    void runOne() {
        std::vector<std::function<void()>> due = std::move(queued_);
        queued_.clear();
        for (const auto& task : due) {
            task();
        }
    }

    // The store stops looking at the writer once it is done.
    void runUntilNoneIsQueued() {
        while (!queued_.empty()) {
            runOne();
        }
    }

    bool empty() const { return queued_.empty(); }

  private:
    std::vector<std::function<void()>> queued_;
};

TEST_F(ServicesSettingsWriter, AFailureIsToldOnTheMainThreadInAFrameAfterOnceAndTriedAgain) {
    SettingsStore store(dataDir, writes.write());
    std::vector<std::string> told;
    std::vector<std::thread::id> tellers;
    store.setSaveFailureListener([&](const std::string& reason) {
        told.push_back(reason);
        tellers.push_back(std::this_thread::get_id());
    });
    Frames frames;
    store.setFrameTasks(frames.tasks());
    EXPECT_TRUE(frames.empty()) << "nothing to look at before a write";
    writes.failWith(lumi::SaveFailure{"settings not saved: full", "no space left on device"});

    store.setIntegerForKey("num_of_undo", 1);
    writes.waitUntilArrived(1);
    frames.runOne();
    EXPECT_TRUE(told.empty()) << "the write is still held";
    EXPECT_FALSE(frames.empty()) << "and the store looks again next frame";
    writes.open();
    frames.runUntilNoneIsQueued();
    EXPECT_EQ(told, std::vector<std::string>{"no space left on device"});
    EXPECT_EQ(tellers, std::vector<std::thread::id>{std::this_thread::get_id()});

    store.setIntegerForKey("num_of_undo", 2);
    frames.runUntilNoneIsQueued();
    EXPECT_EQ(told.size(), 1u) << "told once";

    // The same value again: the failed save left it off the disk.
    writes.failWith(std::nullopt);
    store.setIntegerForKey("num_of_undo", 2);
    store.waitForSaves();
    EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 2}}));
    EXPECT_EQ(writes.images().size(), 3u);
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
