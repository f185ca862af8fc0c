/*
 * Checks SettingsStore through both its getters and the JSON file it leaves on disk. Setters
 * change the value in memory at once while the file follows later, so a test calls waitForSaves or
 * destroys the store before it reads the file. The tests cover reloading, reads of missing or
 * wrongly typed values, awkward keys, skipped and batched saves, and which leftover files a load
 * may delete. Two of them count or detect the writes themselves, by a sync hook and by the file's
 * inode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/DurableFile.h"
#include "platform/services/SettingsFile.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

namespace {

using lumi::DataDir;
using lumi::SettingsStore;

// The data folder is not created here, so a test that writes settings.json itself must create it
// first, while one that only uses the store can leave that to the first save.
class ServicesSettingsStore : public ::testing::Test {
  protected:
    TempFolder folder;
    // Declared after folder because its initializer uses folder.path(); members are built in the
    // order they are declared.
    DataDir dataDir{folder.path() / "data"};
    std::filesystem::path settingsFile() const { return dataDir.file("settings.json"); }
    // parse throws if the file is absent or incomplete, so a pending save has to be finished
    // before this is called.
    nlohmann::json fileObject() const { return nlohmann::json::parse(readFile(settingsFile())); }
};

// No waitForSaves here: leaving the inner block destroys the store, and that alone must get the
// last values to disk.
TEST_F(ServicesSettingsStore, ValuesSurviveAReload) {
    {
        SettingsStore store(dataDir);
        store.setBoolForKey("sound_on", true);
        store.setBoolForKey("first_swipe_undo", false);
        store.setIntegerForKey("num_of_undo", 5);
        store.setIntegerForKey("saved_year", 126);
        store.setIntegerForKey("num_of_undo", -3);
    }
    SettingsStore reloaded(dataDir);
    EXPECT_TRUE(reloaded.getBoolForKey("sound_on"));
    // With true as the default, a false result can only come from the stored value, not from a
    // lost key.
    EXPECT_FALSE(reloaded.getBoolForKey("first_swipe_undo", true));
    EXPECT_EQ(reloaded.getIntegerForKey("num_of_undo"), -3);
    EXPECT_EQ(reloaded.getIntegerForKey("saved_year"), 126);
    EXPECT_EQ(fileObject(), (nlohmann::json{{"sound_on", true},
                                            {"first_swipe_undo", false},
                                            {"num_of_undo", -3},
                                            {"saved_year", 126}}));
}

// Each save replaces the file by a new one, so its inode tells whether a write
// reached the disk.
TEST_F(ServicesSettingsStore, AValueTheFileAlreadyHoldsIsNotWrittenAgain) {
    SettingsStore store(dataDir);
    store.setIntegerForKey("num_of_undo", 5);
    store.setBoolForKey("sound_on", true);
    store.waitForSaves();
    // Gives 0 when there is no file.
    auto inode = [this] {
        struct stat status {};
        return ::stat(settingsFile().c_str(), &status) == 0 ? status.st_ino : 0;
    };
    ino_t saved = inode();
    store.setIntegerForKey("num_of_undo", 5);
    store.setBoolForKey("sound_on", true);
    store.waitForSaves();
    EXPECT_EQ(inode(), saved);
    // The file holds true for this key; JSON true and 1 differ in type, so the store must not
    // treat them as equal and skip the save.
    store.setIntegerForKey("sound_on", 1);
    store.waitForSaves();
    EXPECT_NE(inode(), saved) << "another type is another value";
    EXPECT_EQ(fileObject()["sound_on"], 1);
}

TEST_F(ServicesSettingsStore, AFreshFolderIsAnEmptyStoreAndIsMadeOnTheFirstWrite) {
    SettingsStore store(dataDir);
    // Has to come before the first set call, which is what creates the folder.
    EXPECT_FALSE(std::filesystem::exists(dataDir.root()));
    EXPECT_FALSE(store.getBoolForKey("first_open"));
    EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 0);
    store.setBoolForKey("first_open", true);
    store.waitForSaves();
    EXPECT_TRUE(fileObject().at("first_open").get<bool>());
}

// The file as another program or an older version may have left it: every
// value that is not of the asked type reads as the caller's default.
struct TypedRead {
    // Two defaults per type separate a stored value from a fallback: "seven" reads 7 with either
    // default, while "missing" reads 0 and then -9.
    const char* key;
    bool asBool;      // read with default false
    bool asBoolTrue;  // read with default true
    int asInt;        // read with default 0
    int asIntMinus9;  // read with default -9
};

TEST_F(ServicesSettingsStore, MissingKeysAndWrongTypesReadAsTheDefault) {
    std::filesystem::create_directories(dataDir.root());
    // The numbers sit on both sides of the int range: 2147483647 fits and 2147483648 is one too
    // many. Narrowing "huge" to 32 bits would give -1 instead of the default. The parser keeps 4.0
    // as a float, so it is no integer either.
    writeFile(settingsFile(), R"({
        "yes": true, "no": false, "seven": 7, "minus": -1,
        "smallest": -2147483648, "largest": 2147483647,
        "too_big": 2147483648, "too_small": -2147483649, "huge": 18446744073709551615,
        "fraction": 3.5, "whole_float": 4.0, "text": "true", "nothing": null,
        "list": [1], "object": {"a": 1}
    })");
    SettingsStore store(dataDir);
    // A bool is not read as 0 or 1, nor a number as a bool. The last row differs from "seven" only
    // in case, so it must be missing.
    const std::vector<TypedRead> reads = {
        {"yes", true, true, 0, -9},
        {"no", false, false, 0, -9},
        {"seven", false, true, 7, 7},
        {"minus", false, true, -1, -1},
        {"smallest", false, true, INT_MIN, INT_MIN},
        {"largest", false, true, INT_MAX, INT_MAX},
        {"too_big", false, true, 0, -9},
        {"too_small", false, true, 0, -9},
        {"huge", false, true, 0, -9},
        {"fraction", false, true, 0, -9},
        {"whole_float", false, true, 0, -9},
        {"text", false, true, 0, -9},
        {"nothing", false, true, 0, -9},
        {"list", false, true, 0, -9},
        {"object", false, true, 0, -9},
        {"missing", false, true, 0, -9},
        {"Seven", false, true, 0, -9},
    };
    for (const TypedRead& read : reads) {
        SCOPED_TRACE(read.key);
        EXPECT_EQ(store.getBoolForKey(read.key), read.asBool);
        EXPECT_EQ(store.getBoolForKey(read.key, true), read.asBoolTrue);
        EXPECT_EQ(store.getIntegerForKey(read.key), read.asInt);
        EXPECT_EQ(store.getIntegerForKey(read.key, -9), read.asIntMinus9);
    }
}

TEST_F(ServicesSettingsStore, AValueOfTheWrongTypeIsKeptUntilItsKeyIsWritten) {
    std::filesystem::create_directories(dataDir.root());
    writeFile(settingsFile(), R"({"num_of_undo": "5", "sound_on": 1})");
    SettingsStore store(dataDir);
    // Writing an unrelated key forces a save of the whole object, which must carry the two
    // mistyped values along unchanged.
    store.setBoolForKey("swipe_to_undo", true);
    store.waitForSaves();
    EXPECT_EQ(fileObject().at("num_of_undo"), "5");
    EXPECT_EQ(fileObject().at("sound_on"), 1);

    store.setIntegerForKey("num_of_undo", 6);
    store.setBoolForKey("sound_on", false);
    store.waitForSaves();
    EXPECT_EQ(fileObject(),
              (nlohmann::json{{"num_of_undo", 6}, {"sound_on", false}, {"swipe_to_undo", true}}));
}

// A key has one value of one type. After the bool is written the integer 1 is gone, and -9 cannot
// be mistaken for it or for a converted true.
TEST_F(ServicesSettingsStore, WritingOneTypeOverTheOtherReplacesIt) {
    SettingsStore store(dataDir);
    store.setIntegerForKey("flag", 1);
    store.setBoolForKey("flag", true);
    EXPECT_TRUE(store.getBoolForKey("flag"));
    EXPECT_EQ(store.getIntegerForKey("flag", -9), -9);
}

TEST_F(ServicesSettingsStore, KeysWithSpacesSymbolsAndNonAsciiTextRoundTrip) {
    // The first three differ only in a space or in case and must stay separate. The key with a NUL
    // needs its length of 10, or it would be cut to "nul". The last one looks like a path but is
    // just a name in the JSON object.
    const std::vector<std::string> keys = {
        "unlock_level_category_The Start",
        "unlock_level_category_TheStart",
        "UNLOCK_LEVEL_CATEGORY_THE START",
        "",
        " ",
        "ключ",
        "鍵🔑",
        "quote \" backslash \\ slash /",
        "tab\tnewline\ncarriage\r",
        std::string("nul\0inside", 10),
        "{\"not\": \"json\"}",
        "/sdcard/../settings.json",
    };
    {
        SettingsStore store(dataDir);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The 12 keys get 100 to 111, all different and none the default 0, so a mixed-up or
            // lost key shows.
            store.setIntegerForKey(keys[i], static_cast<int>(i) + 100);
        }
    }
    SettingsStore reloaded(dataDir);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reloaded.getIntegerForKey(keys[i]), static_cast<int>(i) + 100);
    }
    // Equal counts mean that no two keys were merged and none was added.
    EXPECT_EQ(fileObject().size(), keys.size());
}

// The byte ff never occurs in UTF-8, and c0 af is an overlong form that UTF-8 forbids. Neither key
// may keep the valid one from being saved.
TEST_F(ServicesSettingsStore, AKeyThatIsNotUtf8IsRefusedOnceAndTheRestStillSaves) {
    SettingsStore store(dataDir);
    testing::internal::CaptureStderr();
    store.setIntegerForKey("bad\xff", 1);
    store.setBoolForKey("bad\xc0\xaf", true);
    store.setIntegerForKey("num_of_undo", 4);
    store.waitForSaves();
    std::string errors = testing::internal::GetCapturedStderr();

    // A refused write is not held in memory either.
    EXPECT_EQ(store.getIntegerForKey("bad\xff"), 0);
    EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 4}}));
    std::string message = "settings key is not UTF-8";
    // Needed before the next check: with no message at all, find and rfind would both return npos
    // and compare equal.
    ASSERT_NE(errors.find(message), std::string::npos);
    // The first and last match are at the same place only if the message appears once, though two
    // keys were refused.
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
}

TEST_F(ServicesSettingsStore, NoTemporaryFileIsLeftBesideTheSettings) {
    SettingsStore store(dataDir);
    for (int i = 0; i < 20; ++i) {
        store.setIntegerForKey("num_of_undo", i);
    }
    store.waitForSaves();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.root())) {
        names.push_back(entry.path().filename().string());
    }
    // Comparing the full listing also rules out a file moved aside.
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(ServicesSettingsStore, TemporaryFilesOfASaveThatDiedAreRemovedOnLoad) {
    std::filesystem::create_directories(dataDir.root());
    writeFile(settingsFile(), R"({"num_of_undo": 3})");
    // A save cut off midway: the prefix, six letters or digits, and half an object. The load must
    // take 3 from settings.json and ignore this one.
    writeFile(dataDir.file("settings.json.tmp-a1B2c3"), R"({"num_of_)");
    writeFile(dataDir.file("other.json"), "{}");
    SettingsStore store(dataDir);
    EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 3);
    EXPECT_FALSE(std::filesystem::exists(dataDir.file("settings.json.tmp-a1B2c3")));
    EXPECT_TRUE(std::filesystem::exists(dataDir.file("other.json")));
}

TEST_F(ServicesSettingsStore, FilesThatOnlyStartLikeATemporaryFileAreKept) {
    // Near misses of the prefix plus exactly six letters or digits: too long, empty, five, seven,
    // a dot inside, a space inside.
    const char* const names[] = {
        "settings.json.tmp-important.txt", "settings.json.tmp-",       "settings.json.tmp-a1B2c",
        "settings.json.tmp-a1B2c3d",       "settings.json.tmp-a1.2c3", "settings.json.tmp-a1 2c3",
    };
    std::filesystem::create_directories(dataDir.root());
    for (const char* name : names) {
        writeFile(dataDir.file(name), "kept");
    }
    // A folder or a link of the temporary shape is not what a save leaves.
    std::filesystem::create_directory(dataDir.file("settings.json.tmp-Folder"));
    // "Linked" has the right six letters, and the relative target resolves to the regular file
    // other.json beside it. Only a check that does not follow links can tell it from a real
    // temporary file.
    std::filesystem::create_symlink("other.json", dataDir.file("settings.json.tmp-Linked"));
    writeFile(dataDir.file("other.json"), "kept");

    SettingsStore store(dataDir);
    for (const char* name : names) {
        EXPECT_EQ(readFile(dataDir.file(name)), "kept") << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dataDir.file("settings.json.tmp-Folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(dataDir.file("settings.json.tmp-Linked")));
}

TEST_F(ServicesSettingsStore, TheWritesOfABatchAreSavedTogetherWhenTheOutermostOneEnds) {
    int saves = 0;
    // The hook runs once per durable save. It refers to a local variable, so it is removed below
    // before the test ends, but only after the store is gone, so that a save made during
    // destruction would be counted too.
    lumi::setStorageSync([&saves] { ++saves; });
    {
        SettingsStore store(dataDir);
        store.setIntegerForKey("num_of_undo", 1);
        // Completes the first save by itself, so that it cannot merge with the batch and upset the
        // count.
        store.waitForSaves();
        store.beginBatch();
        store.setIntegerForKey("num_of_undo", 2);
        store.beginBatch();
        store.setIntegerForKey("saved_day", 26);
        // Ends only the inner batch; the outer one still holds back all its writes.
        store.endBatch();
        store.setBoolForKey("sound_on", true);
        // Must return although changes are pending, and must not push them out: the file still has
        // only the 1 from before the batch.
        store.waitForSaves();
        EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 1}}));
        EXPECT_EQ(store.getIntegerForKey("saved_day"), 26) << "a batch's writes read back at once";
        store.endBatch();
        store.waitForSaves();
        // One save for the first write and one for the three writes of the batch.
        EXPECT_EQ(saves, 2);
        // A batch that writes nothing new saves nothing.
        store.beginBatch();
        store.setIntegerForKey("num_of_undo", 2);
        store.endBatch();
    }
    lumi::setStorageSync({});
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(fileObject(),
              (nlohmann::json{{"num_of_undo", 2}, {"saved_day", 26}, {"sound_on", true}}));
}

// What the game does not use is kept, and saved again no longer than it was
// read: a value nested as deep as a file may hold is written on one line.
TEST_F(ServicesSettingsStore, AValueNestedAsDeepAsAllowedIsSavedAtTheSizeItWasRead) {
    // 2001 numbers at the deepest level, where indented output would cost the most.
    std::string many = "0";
    for (int i = 0; i < 2000; ++i) {
        many += ", 1";
    }
    // One level is left for the enclosing object, so the file is exactly maxSettingsDepth deep,
    // the most that is accepted.
    auto levels = static_cast<std::size_t>(lumi::maxSettingsDepth - 1);
    std::string deep = std::string(levels, '[') + many + std::string(levels, ']');
    std::string read = "{\"kept\": " + deep + ", \"num_of_undo\": 1}";
    std::filesystem::create_directories(dataDir.root());
    writeFile(settingsFile(), read);
    {
        SettingsStore store(dataDir);
        // The value has to change, since writing 1 again would save nothing.
        store.setIntegerForKey("num_of_undo", 2);
    }
    // Eight bytes leave room for small differences in layout. Output with each of the 2001 numbers
    // on its own indented line would go far beyond that.
    EXPECT_LE(readFile(settingsFile()).size(), read.size() + 8);
    EXPECT_EQ(fileObject()["kept"], nlohmann::json::parse(deep));
}

}  // namespace
