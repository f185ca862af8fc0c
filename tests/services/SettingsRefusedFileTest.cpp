#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

// Whatever sits where the settings file should be, start-up must neither hang
// on it nor read it without end: a pipe, a device behind a link, a file far
// bigger than settings ever are. Each is refused with one line and left as it
// was, and the store never saves over it.

namespace {

using lumi::DataDir;
using lumi::SettingsStore;

namespace fs = std::filesystem;

constexpr std::uintmax_t maxBytes = std::uintmax_t{64} << 20;

struct RefusedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    // True while the thing at the path is still what make put there.
    std::function<bool(const fs::path&)> untouched;
    const char* reason;
};

void PrintTo(const RefusedFile& file, std::ostream* out) {
    *out << file.name;
}

const RefusedFile refusedFiles[] = {
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     [](const fs::path& file) { return fs::is_fifo(fs::symlink_status(file)); },
     "not a regular file"},
    {"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     [](const fs::path& file) {
         return fs::is_symlink(fs::symlink_status(file)) && fs::read_symlink(file) == "/dev/zero";
     },
     "not a regular file"},
    {"Oversize",
     [](const fs::path& file) {
         writeFile(file, R"({"num_of_undo": 5})");
         fs::resize_file(file, maxBytes + 1);  // sparse: costs no disk
     },
     [](const fs::path& file) {
         return fs::is_regular_file(fs::symlink_status(file)) &&
                fs::file_size(file) == maxBytes + 1 &&
                readFile(file).starts_with(R"({"num_of_undo": 5})");
     },
     "larger than 64 MB"},
};

class ServicesSettingsRefusedFile : public ::testing::TestWithParam<RefusedFile> {
  protected:
    void SetUp() override {
        fs::create_directories(dataDir.root());
        GetParam().make(settingsFile());
    }

    fs::path settingsFile() const { return dataDir.file("settings.json"); }

    TempFolder folder;
    DataDir dataDir{folder.path() / "data"};
};

TEST_P(ServicesSettingsRefusedFile, IsReportedInOneLineKeptAndNeverSavedOver) {
    // A load that blocks or reads for ever ends the test run here instead of
    // hanging it.
    ::alarm(20);
    testing::internal::CaptureStderr();
    {
        SettingsStore store(dataDir);
        EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 0);
        store.setIntegerForKey("num_of_undo", 1);
        EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 1);
    }
    std::string errors = testing::internal::GetCapturedStderr();
    ::alarm(0);

    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("cannot read settings file"), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().reason), std::string::npos) << errors;
    EXPECT_TRUE(GetParam().untouched(settingsFile()));
    for (const auto& entry : fs::directory_iterator(dataDir.root())) {
        EXPECT_EQ(entry.path().filename(), "settings.json") << "nothing moved aside or saved";
    }
}

std::string caseName(const ::testing::TestParamInfo<RefusedFile>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServicesSettingsRefusedFile, ::testing::ValuesIn(refusedFiles),
                         caseName);

}  // namespace
