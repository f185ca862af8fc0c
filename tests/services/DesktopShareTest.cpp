/*
 * Shares pictures and text through the desktop plug-in and checks three results: the file that
 * lands in the pictures folder, the fake desktop's clipboard, and the notice shown to the player.
 * A test first puts a capture at the place /sdcard/screenshot.png stands for, adjusts the request
 * or the fixture's settings, then calls nativeShare. The clock is fixed, so saved names can be
 * computed in advance and repeated shares compete for the same name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "backends/desktop/DesktopShare.h"
#include "platform/plugins/testing/RecordedNotices.h"
#include "platform/services/OutputFile.h"
#include "platform/services/TimeText.h"
#include "testing/TempFolder.h"
#include "tests/services/FakeDesktop.h"

namespace {

using lumi::DataDir;
using lumi::DesktopShare;
using lumi::ShareRequest;

const auto sharedAt = std::chrono::system_clock::from_time_t(1800000000);
const std::string copied = "Copied the text and link: paste them to share";

class PluginsDesktopShare : public ::testing::Test {
  protected:
    // Stderr is captured for the whole test and TearDown ends that capture, so a test that reads
    // the log early must start another before it returns.
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override { logged = testing::internal::GetCapturedStderr(); }

    // The suffix goes between the time stamp and the extension, as in -2.png for the second file
    // of one instant.
    std::filesystem::path saved(const std::string& suffix = "") const {
        return pictures / ("lumidrift-" + lumi::fileStamp(sharedAt) + suffix + ".png");
    }
    std::filesystem::path screenshot() const { return dataDir.file("sdcard") / "screenshot.png"; }
    // As the game writes a capture: a new file in the old one's place.
    void putScreenshot(const std::string& contents) const {
        // A true result would be an error, so false means written. A failure here ends this helper
        // but not the calling test.
        ASSERT_FALSE(lumi::writeOutputFile(screenshot(), contents));
    }
    static std::set<std::string> namesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        // With an error code the iterator does not throw on a missing folder but equals the end,
        // so the names come back empty.
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The static empty string gives the reference something lasting to refer to when no notice has
    // come.
    const std::string& lastNotice() const {
        static const std::string none;
        return notices.texts.empty() ? none : notices.texts.back();
    }

    TempFolder folder;
    DataDir dataDir{folder.path() / "data"};
    std::filesystem::path pictures = folder.path() / "home" / "Pictures";
    // Read by the lambda below at call time, so a test can reset it after share has been built.
    std::optional<std::filesystem::path> picturesFolder = pictures;
    lumi::testing::FakeDesktop desktop;
    lumi::RecordedNotices notices;
    DesktopShare share{dataDir, desktop.system(), [this] { return picturesFolder; },
                       [] { return sharedAt; }};
    ShareRequest request{"#lumidrift - can you solve it?", "Lumidrift", "/sdcard/screenshot.png",
                         "https://example.org/lumidrift"};
    std::string logged;
};

TEST_F(PluginsDesktopShare, SavesThePictureInThePicturesFolderAndCopiesTheTextAndLink) {
    putScreenshot("PNG one");
    share.nativeShare(request);

    EXPECT_EQ(readFile(saved()), "PNG one");
    EXPECT_EQ(desktop.clipboard, "#lumidrift - can you solve it? https://example.org/lumidrift");
    EXPECT_EQ(notices.texts,
              std::vector<std::string>{"Saved the picture as " + saved().string() + "\n" + copied});
}

TEST_F(PluginsDesktopShare, EachShareKeepsItsOwnPictureAndNoneIsOverwritten) {
    // The first name is taken before the first share, so the numbering starts at -2 and the second
    // share, in the same instant, gets -3.
    writeFile(saved(), "a picture of the player's own");
    putScreenshot("PNG one");
    share.nativeShare(request);
    // A new file replaces the old one, so the picture already saved as -2 keeps its contents even
    // if it is a second name for the earlier capture.
    putScreenshot("PNG two");
    share.nativeShare(request);

    EXPECT_EQ(readFile(saved()), "a picture of the player's own");
    EXPECT_EQ(readFile(saved("-2")), "PNG one");
    EXPECT_EQ(readFile(saved("-3")), "PNG two");
    EXPECT_NE(lastNotice().find(saved("-3").string()), std::string::npos) << lastNotice();
}

// Sharing must not stop the game to copy the picture: the game's own
// capture is saved under a second name, and any other file as a copy, which
// later changes to the file do not reach.
TEST_F(PluginsDesktopShare, ACaptureIsSavedWithoutACopyAndAnyOtherFileAsOne) {
    putScreenshot("PNG one");
    share.nativeShare(request);
    // Equivalent is true when both paths lead to one file, so equal contents in two files would
    // not pass.
    EXPECT_TRUE(std::filesystem::equivalent(saved(), screenshot()));

    std::filesystem::path own = folder.path() / "own.png";
    writeFile(own, "a file of the player's");
    request.image = own.string();
    share.nativeShare(request);
    writeFile(own, "changed after the share");
    EXPECT_FALSE(std::filesystem::equivalent(saved("-2"), own));
    EXPECT_EQ(readFile(saved("-2")), "a file of the player's");
}

TEST_F(PluginsDesktopShare, WithoutAPicturesFolderThePictureGoesToTheDataFolder) {
    picturesFolder.reset();
    putScreenshot("PNG one");
    share.nativeShare(request);
    std::filesystem::path inData = dataDir.root() / saved().filename();
    EXPECT_EQ(readFile(inData), "PNG one");
    EXPECT_NE(lastNotice().find(inData.string()), std::string::npos) << lastNotice();
}

TEST_F(PluginsDesktopShare, AnInvitationWithoutAPictureIsCopiedAndSaysSo) {
    request.image = "";
    share.nativeShare(request);
    EXPECT_EQ(desktop.clipboard, "#lumidrift - can you solve it? https://example.org/lumidrift");
    EXPECT_EQ(notices.texts, std::vector<std::string>{copied});
    // With no picture to save, the folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(pictures));
}

TEST_F(PluginsDesktopShare, APictureThatCannotBeTakenIsNamedAndTheLinkStillCopied) {
    // This file really exists where /sdcard/../secret.png would lead, so the refusal has to come
    // from the path leaving the shared folder and not from a missing file.
    writeFile(dataDir.file("secret.png"), "not for sharing");
    std::filesystem::create_directories(dataDir.file("sdcard"));
    const std::pair<std::string, std::string> cases[] = {
        {"/sdcard/screenshot.png", "No such file or directory"},  // the capture never wrote it
        {"/sdcard/../secret.png", "outside the shared storage"},
        {"/sdcard/../../../../etc/passwd", "outside the shared storage"},
        {"/sdcard", "not a regular file"},
        {"/dev/zero", "not a regular file"},  // a device that never ends
    };
    for (const auto& [image, why] : cases) {
        SCOPED_TRACE(image);
        request.image = image;
        share.nativeShare(request);
        EXPECT_TRUE(lastNotice().starts_with("The picture could not be saved: ")) << lastNotice();
        EXPECT_NE(lastNotice().find(why), std::string::npos) << lastNotice();
        EXPECT_TRUE(lastNotice().ends_with(copied)) << lastNotice();
    }
    EXPECT_EQ(desktop.clipboard, "#lumidrift - can you solve it? https://example.org/lumidrift");
    // Also holds if the folder was not created, since namesIn gives an empty set for that.
    EXPECT_TRUE(namesIn(pictures).empty());
}

TEST_F(PluginsDesktopShare, APicturesFolderThatCannotBeMadeIsNamedWithWhy) {
    writeFile(pictures, "a file where the folder should be");
    putScreenshot("PNG one");
    share.nativeShare(request);
    EXPECT_NE(lastNotice().find("cannot create " + pictures.string()), std::string::npos)
        << lastNotice();
    EXPECT_NE(lastNotice().find("Not a directory"), std::string::npos) << lastNotice();
}

TEST_F(PluginsDesktopShare, AClipboardThatRefusesIsSaidWithItsReason) {
    desktop.refusal = "no clipboard owner";
    putScreenshot("PNG one");
    share.nativeShare(request);
    // Without a picture the notice loses its first line, and the refusal stands alone.
    request.image = "";
    share.nativeShare(request);
    EXPECT_EQ(notices.texts.at(0), "Saved the picture as " + saved().string() +
                                       "\nThe link could not be copied: no clipboard owner");
    EXPECT_EQ(notices.texts.at(1), "The link could not be copied: no clipboard owner");
}

TEST_F(PluginsDesktopShare, TextIsCopiedVerbatimAndNeverRun) {
    request.text = "$(touch pwned) `touch pwned` ; touch pwned && echo \"hi\" > x";
    request.title = "ключ 🔑 \\ \n";
    request.link = "' ; rm -rf / ; '";
    request.image = "/sdcard/$(touch pwned).png";
    std::filesystem::path previous = std::filesystem::current_path();
    // A shell command run by mistake would create pwned or x in the current folder, so that folder
    // is moved to where the checks below look, then put back.
    std::filesystem::current_path(folder.path());
    share.nativeShare(request);
    std::filesystem::current_path(previous);

    EXPECT_EQ(desktop.clipboard, request.text + " " + request.link);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x"));
}

TEST_F(PluginsDesktopShare, EveryShareIsLogged) {
    share.init();
    putScreenshot("PNG one");
    share.nativeShare(request);
    std::string log = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_NE(log.find(pictures.string()), std::string::npos) << log;
    EXPECT_NE(log.find("share: \"Lumidrift\""), std::string::npos) << log;
    EXPECT_NE(log.find("notice: Saved the picture as " + saved().string()), std::string::npos)
        << log;
}

}  // namespace
