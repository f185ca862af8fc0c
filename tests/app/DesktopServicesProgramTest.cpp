// The desktop's services in the real program, headless: nothing reaches a
// browser, and each says what it did in a notice on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using testing::findNamed;
using testing::readDump;

const std::string storePage = "https://play.google.com/store/apps/details?id=com.lumidrift.game";

class AppDesktopServices : public ::testing::Test {
  protected:
    // A home without user folders, and no xdg-open on the way: headless, the
    // link must not even be looked for.
    testing::ProgramResult play(const std::vector<std::string>& args, const std::string& script) {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the program starts and reads it.
        std::ofstream(folder.path() / "s.txt") << script;
        // The data folder and the script are given by relative names; the tests look for the
        // results under the same temporary folder.
        std::vector<std::string> all = {"--headless", "--data-dir", "data", "--script", "s.txt"};
        all.insert(all.end(), args.begin(), args.end());
        return testing::runProgram(LUMIDRIFT_PROGRAM, all, folder.path(),
                                   {"HOME=" + (folder.path() / "home").string(), "PATH=/"});
    }
    std::string noticeIn(const std::string& dump) const {
        nlohmann::json tree = readDump(folder.path() / dump);
        const nlohmann::json* text = findNamed(tree, "text_notice");
        // A missing notice gives an empty string, so the comparison in the test fails with a
        // readable message instead of following a null pointer.
        return text != nullptr ? text->value("text", "") : "";
    }

    TempFolder folder;
};

TEST_F(AppDesktopServices, RatingIsLoggedNotOpenedAndTheInvitationCopied) {
    // Each dump comes half a second after the tap it examines, 6.0 to 6.5 for the rating and 7.0
    // to 7.5 for the share, so that each notice is caught in turn.
    auto result =
        play({"--today", "2026-01-05"},
             "2.0 tap 320 710\n3.0 tap 320 1022\n5.0 tap 576 64\n"
             "6.0 tap 320 680\n6.5 dump rate.json\n7.0 tap 320 775\n7.5 dump share.json\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("link: " + storePage + " (not opened: no desktop in a headless run)"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(noticeIn("rate.json"), "Opening the store page in your browser");
    EXPECT_EQ(noticeIn("share.json"), "Copied the text and link: paste them to share");
}

TEST_F(AppDesktopServices, WithoutAPicturesFolderTheShareGoesToTheDataFolder) {
    auto result =
        play({"--start-level", "1:1"}, "2.0 tap 576 64\n2.6 tap 320 668\n3.2 dump share.json\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::filesystem::path> pictures;
    // Only the start of the picture's name is known here, so the folder is searched for it.
    // Requiring exactly one match also makes reading the first element below valid.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "data")) {
        if (entry.path().filename().string().starts_with("lumidrift-")) {
            pictures.push_back(entry.path());
        }
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".png");
    // The notice has to give the picture's path with the temporary folder in front, although the
    // program was told only "data".
    EXPECT_EQ(noticeIn("share.json"), "Saved the picture as " + pictures[0].string() +
                                          "\nCopied the text and link: paste them to share");
}

}  // namespace
}  // namespace lumidrift
