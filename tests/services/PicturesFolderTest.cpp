/*
 * Checks how the player's pictures folder is read from the desktop's user-dirs.dirs text. The
 * first part feeds text straight to picturesFolderIn with a fixed home and compares the parsed
 * path or its absence. The second part builds real files under a temporary home and lets
 * xdgPicturesFolder find them through a lookup that takes the place of the environment, so the
 * real user's settings do not affect the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include "backends/desktop/PicturesFolder.h"
#include "testing/TempFolder.h"

namespace {

using lumi::picturesFolderIn;
using lumi::xdgPicturesFolder;

const std::filesystem::path home = "/home/player";

// One row of the table: no folder means the text must be refused. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::string userDirs;
    std::optional<std::filesystem::path> folder;
};

class PluginsPicturesFolderText : public ::testing::TestWithParam<Case> {};

TEST_P(PluginsPicturesFolderText, TakesOnlyAHomeOrAbsoluteValue) {
    EXPECT_EQ(picturesFolderIn(GetParam().userDirs, home), GetParam().folder);
}

// An escaped dollar is plain text: \$5 becomes $5 inside a path, while \$HOME/x is no variable,
// does not start at the root and is refused. The last assignment decides even when it is refused,
// so /first is not used as a fallback. The NUL case gives its length, 23, because a string built
// from the literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, PluginsPicturesFolderText,
    ::testing::Values(
        Case{"UnderHome",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
             "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
             home / "Pictures"},
        Case{"Absolute", "XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
        Case{"DeeperWithSpaces", "XDG_PICTURES_DIR=\"$HOME/My Pictures/2026\"",
             home / "My Pictures/2026"},
        Case{"EscapedQuotesAndDollar", "XDG_PICTURES_DIR=\"$HOME/\\\"Pics\\\" \\$5\"",
             home / "\"Pics\" $5"},
        Case{"WindowsLineEnd", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\r\n", home / "Pictures"},
        Case{"TrailingComment", "XDG_PICTURES_DIR=\"$HOME/Pictures\"  # mine", home / "Pictures"},
        Case{"IndentedLine", "  XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
        Case{"LastAssignmentCounts", "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"",
             "/second"},
        Case{"LastAssignmentRefusedCountsToo",
             "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"relative\"", std::nullopt},
        Case{"DisabledAsHome", "XDG_PICTURES_DIR=\"$HOME\"", std::nullopt},
        Case{"DisabledAsHomeSlash", "XDG_PICTURES_DIR=\"$HOME/\"", std::nullopt},
        Case{"Relative", "XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
        Case{"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        Case{"UnclosedQuote", "XDG_PICTURES_DIR=\"$HOME/Pictures", std::nullopt},
        Case{"SomethingAfterTheQuotes", "XDG_PICTURES_DIR=\"$HOME/P\"; rm -rf ~", std::nullopt},
        Case{"AnotherVariable", "XDG_PICTURES_DIR=\"$HOMEPAGE/x\"", std::nullopt},
        Case{"BracedHome", "XDG_PICTURES_DIR=\"${HOME}/Pictures\"", std::nullopt},
        Case{"CommandSubstitution", "XDG_PICTURES_DIR=\"$HOME/$(touch pwned)\"", std::nullopt},
        Case{"Backquotes", "XDG_PICTURES_DIR=\"/tmp/`touch pwned`\"", std::nullopt},
        Case{"EscapedHomeIsNoVariable", "XDG_PICTURES_DIR=\"\\$HOME/x\"", std::nullopt},
        Case{"CommentedOut", "# XDG_PICTURES_DIR=\"/x\"", std::nullopt},
        Case{"LongerName", "XDG_PICTURES_DIR_OLD=\"/x\"", std::nullopt},
        Case{"OtherFoldersOnly", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", std::nullopt},
        Case{"NulByte", std::string("XDG_PICTURES_DIR=\"/a\0b\"", 23), std::nullopt},
        Case{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The file is found as the desktop finds it, and read only when it is a
// small regular file.
class PluginsPicturesFolderFile : public ::testing::Test {
  protected:
    // HOME lies inside the temporary folder, and XDG_CONFIG_HOME is unset until a test adds it.
    PluginsPicturesFolderFile() { variables["HOME"] = (folder.path() / "home").string(); }

    // Answers as getenv does, with null for an unset name; the pointer belongs to the map's
    // string, which must not change while it is in use.
    std::optional<std::filesystem::path> found() const {
        return xdgPicturesFolder([this](const char* name) -> const char* {
            auto variable = variables.find(name);
            return variable == variables.end() ? nullptr : variable->second.c_str();
        });
    }
    std::filesystem::path homeConfig() const { return folder.path() / "home" / ".config"; }

    TempFolder folder;
    std::map<std::string, std::string> variables;
};

TEST_F(PluginsPicturesFolderFile, ReadsTheHomeConfigWithoutXdgConfigHome) {
    writeFile(homeConfig() / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(found(), folder.path() / "home" / "Bilder");
}

TEST_F(PluginsPicturesFolderFile, XdgConfigHomeComesFirstUnlessItIsRelative) {
    writeFile(homeConfig() / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/from/home\"\n");
    writeFile(folder.path() / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/from/xdg\"\n");
    variables["XDG_CONFIG_HOME"] = (folder.path() / "config").string();
    EXPECT_EQ(found(), "/from/xdg");
    // The file under config still exists, but a relative value is ignored, so the search falls
    // back to the home's .config.
    variables["XDG_CONFIG_HOME"] = "config";
    EXPECT_EQ(found(), "/from/home");
}

TEST_F(PluginsPicturesFolderFile, NoFileMeansNoFolder) {
    EXPECT_EQ(found(), std::nullopt);
}

TEST_F(PluginsPicturesFolderFile, WhatIsNotASmallRegularFileIsRefusedWithALogLine) {
    std::filesystem::path file = homeConfig() / "user-dirs.dirs";
    // Each row puts something unsuitable at the same path. The big file opens with a valid
    // assignment and has 70000 more characters, so its size is the reason it is refused.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not a regular file", [&] { std::filesystem::create_directories(file); }},
        // A pipe with no writer would hang a reader that waits on it.
        {"not a regular file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"larger than 64 KB",
         [&] { writeFile(file, "XDG_PICTURES_DIR=\"/big\"\n" + std::string(70000, '#')); }},
    };
    for (const auto& [why, make] : cases) {
        SCOPED_TRACE(why);
        // Clears what the row before left, since a pipe could not be made where a folder still has
        // the name.
        folder.empty();
        std::filesystem::create_directories(homeConfig());
        make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(found(), std::nullopt);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(why), std::string::npos) << log;
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    }
}

}  // namespace
