/*
 * Feeds unusable settings files to SettingsStore and checks that none is read in part or lost.
 * SetUp writes the case's bytes to settings.json before a test builds a store, because loading
 * happens during construction. The store must then answer with defaults, report on stderr and
 * leave the same bytes in a file named settings.json.damaged- plus a suffix. The second test
 * damages one folder twice, so both copies must stay side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/SettingsFile.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

namespace {

using lumi::DataDir;
using lumi::SettingsStore;

struct DamagedFile {
    const char* name;
    std::string contents;
};

// googletest finds this by argument lookup and prints the name; the contents can be 200,000
// brackets or raw binary.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

// The order of the result is the directory's own, which is unspecified, so callers with more than
// one file must not rely on it.
std::vector<std::filesystem::path> filesAside(const DataDir& dataDir) {
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.root())) {
        if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
            aside.push_back(entry.path());
        }
    }
    return aside;
}

// The settings object with one value inside `levels` arrays: the file then
// nests levels + 1 deep.
std::string nested(int levels) {
    // nested(2) gives {"num_of_undo": 5, "deep": [[]]}, three levels with the object itself.
    auto count = static_cast<std::size_t>(levels);
    return "{\"num_of_undo\": 5, \"deep\": " + std::string(count, '[') + std::string(count, ']') +
           "}";
}

class ServicesSettingsDamagedFile : public ::testing::TestWithParam<DamagedFile> {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dataDir.root());
        writeFile(dataDir.file("settings.json"), GetParam().contents);
    }

    TempFolder folder;
    DataDir dataDir{folder.path()};
};

TEST_P(ServicesSettingsDamagedFile, IsMovedAsideAndTheStoreStartsFromDefaults) {
    testing::internal::CaptureStderr();
    SettingsStore store(dataDir);
    std::string errors = testing::internal::GetCapturedStderr();

    // Several cases hold a readable 5 for this key, so 0 shows that nothing is salvaged from a
    // damaged file.
    EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 0);
    EXPECT_FALSE(store.getBoolForKey("sound_on"));
    EXPECT_FALSE(std::filesystem::exists(dataDir.file("settings.json")));
    std::vector<std::filesystem::path> aside = filesAside(dataDir);
    // An assertion that stops the test, since aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), GetParam().contents);
    EXPECT_NE(errors.find("damaged"), std::string::npos) << errors;

    store.setIntegerForKey("num_of_undo", 2);
    store.waitForSaves();
    EXPECT_EQ(nlohmann::json::parse(readFile(dataDir.file("settings.json"))),
              (nlohmann::json{{"num_of_undo", 2}}));
}

TEST_P(ServicesSettingsDamagedFile, ASecondDamagedFileDoesNotReplaceTheFirstOneAside) {
    { SettingsStore first(dataDir); }
    // The suffix leaves every case damaged and makes the two files differ, so a copy that was
    // overwritten would show.
    writeFile(dataDir.file("settings.json"), GetParam().contents + " again");
    { SettingsStore second(dataDir); }

    std::vector<std::filesystem::path> aside = filesAside(dataDir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {readFile(aside[0]), readFile(aside[1])};
    // Sorting removes the directory order; the shorter text is a prefix of the longer one and so
    // comes first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{GetParam().contents, GetParam().contents + " again"}));
}

// Array, Number, Text and Null are valid JSON but not an object, which counts as damaged too.
// Strings with a NUL inside need their length given, or they would end at the NUL: 18 bytes of
// object, the NUL and {} make 21.
INSTANTIATE_TEST_SUITE_P(
    Services, ServicesSettingsDamagedFile,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"OnlySpaces", "  \n"},
                      DamagedFile{"Truncated", R"({"num_of_undo": 5, "sound_o)"},
                      DamagedFile{"CutAfterComma", R"({"num_of_undo": 5,)"},
                      DamagedFile{"Array", R"([{"num_of_undo": 5}])"}, DamagedFile{"Number", "42"},
                      DamagedFile{"Text", R"("settings")"}, DamagedFile{"Null", "null"},
                      DamagedFile{"InvalidUtf8Key", "{\"num_of_undo\xff\": 5}"},
                      DamagedFile{"InvalidUtf8Value", "{\"k\": \"\xc3\x28\"}"},
                      DamagedFile{"TwoObjects", R"({"a": 1}{"b": 2})"},
                      DamagedFile{"Binary", std::string("\x00\x01\x02{\x7f", 5)},
                      // Read up to the NUL, the rest would be lost at the next save.
                      DamagedFile{"NulAfterTheObject", std::string("{\"num_of_undo\": 5}\0{}", 21)},
                      DamagedFile{"NulAfterAKey",
                                  std::string("{\"num_of_undo\": 5\0, \"a\": 1}", 27)},
                      // Saved at the depth it was read, each a few more
                      // levels deep would take the file over its size limit,
                      // and then the stack.
                      DamagedFile{"NestedOneTooDeep", nested(lumi::maxSettingsDepth)},
                      DamagedFile{"NestedTenThousandDeep", nested(10'000)},
                      DamagedFile{"NestedHundredThousandDeep", nested(100'000)}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
