#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "backends/desktop/DesktopShare.h"
#include "platform/services/TimeText.h"
#include "testing/TempFolder.h"

namespace {

using lumi::DataDir;
using lumi::DesktopShare;
using lumi::ShareRequest;

const auto sharedAt = std::chrono::system_clock::from_time_t(1800000000);

class PluginsDesktopShare : public ::testing::Test {
  protected:
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override { logged = testing::internal::GetCapturedStderr(); }

    std::filesystem::path shared(int n, const std::string& extension) const {
        return dataDir.file("shares") / (base(n) + extension);
    }
    std::string base(int n) const {
        return "share-" + lumi::fileStamp(sharedAt) + "-" + std::to_string(n);
    }
    nlohmann::json record(int n) const {
        return nlohmann::json::parse(readFile(shared(n, ".json")));
    }
    void putScreenshot(const std::string& contents) const {
        std::filesystem::create_directories(dataDir.file("sdcard"));
        writeFile(dataDir.file("sdcard") / "screenshot.png", contents);
    }
    std::set<std::string> sharesFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.file("shares"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TempFolder folder;
    DataDir dataDir{folder.path() / "data"};
    DesktopShare share{dataDir, [] { return sharedAt; }};
    ShareRequest request{"#lumidrift - can you solve it?", "Lumidrift", "/sdcard/screenshot.png",
                         "https://example.org/lumidrift"};
    std::string logged;
};

TEST_F(PluginsDesktopShare, WritesTheRequestWithACopyOfTheScreenshot) {
    putScreenshot("PNG one");
    share.nativeShare(request);

    EXPECT_EQ(record(1), (nlohmann::json{{"text", "#lumidrift - can you solve it?"},
                                         {"title", "Lumidrift"},
                                         {"link", "https://example.org/lumidrift"},
                                         {"image", base(1) + ".png"}}));
    EXPECT_EQ(readFile(shared(1, ".png")), "PNG one");
}

TEST_F(PluginsDesktopShare, EachShareKeepsItsOwnPictureWhenTheScreenshotIsOverwritten) {
    putScreenshot("PNG one");
    share.nativeShare(request);
    putScreenshot("PNG two");
    share.nativeShare(request);

    EXPECT_EQ(readFile(shared(1, ".png")), "PNG one");
    EXPECT_EQ(readFile(shared(2, ".png")), "PNG two");
    EXPECT_EQ(record(2).at("image"), base(2) + ".png");
}

TEST_F(PluginsDesktopShare, ADesktopPathIsCopiedAsItIs) {
    writeFile(folder.path() / "capture.png", "captured");
    request.image = (folder.path() / "capture.png").string();
    share.nativeShare(request);
    EXPECT_EQ(readFile(shared(1, ".png")), "captured");
}

TEST_F(PluginsDesktopShare, AShareWithoutAUsablePictureIsWrittenWithoutOne) {
    std::filesystem::create_directories(dataDir.root());
    writeFile(dataDir.file("secret.png"), "not for sharing");
    const std::string images[] = {
        "",                                // an invitation: no picture at all
        "/sdcard/screenshot.png",          // the capture never wrote it
        "/sdcard/../secret.png",           // would leave shared storage
        "/sdcard/../../../../etc/passwd",  // would leave the data folder
        "/sdcard",                         // a folder, not a picture
        "/dev/zero",                       // a device that never ends
    };
    int n = 0;
    for (const std::string& image : images) {
        SCOPED_TRACE(image);
        request.image = image;
        share.nativeShare(request);
        ++n;
        EXPECT_TRUE(record(n).at("image").is_null());
    }
    EXPECT_EQ(sharesFolder().size(), std::size(images)) << "only the JSON records are there";
}

TEST_F(PluginsDesktopShare, TextIsWrittenVerbatimAndNeverRun) {
    request.text = "$(touch pwned) `touch pwned` ; touch pwned && echo \"hi\" > x";
    request.title = "ключ 🔑 \\ \n";
    request.link = "' ; rm -rf / ; '";
    request.image = "/sdcard/$(touch pwned).png";
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    share.nativeShare(request);
    std::filesystem::current_path(previous);

    EXPECT_EQ(record(1).at("text"), request.text);
    EXPECT_EQ(record(1).at("title"), request.title);
    EXPECT_EQ(record(1).at("link"), request.link);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x"));
}

TEST_F(PluginsDesktopShare, TextThatIsNotUtf8StillMakesAJsonRecord) {
    request.text = "bad \xff byte";
    request.image = "";
    share.nativeShare(request);
    EXPECT_TRUE(record(1).at("text").is_string());
}

TEST_F(PluginsDesktopShare, SharesOfAnEarlierRunAreNeverOverwritten) {
    std::filesystem::create_directories(dataDir.file("shares"));
    writeFile(shared(1, ".json"), "earlier");
    writeFile(shared(2, ".png"), "earlier picture");
    request.image = "";
    share.nativeShare(request);

    EXPECT_EQ(readFile(shared(1, ".json")), "earlier");
    EXPECT_EQ(readFile(shared(2, ".png")), "earlier picture");
    EXPECT_EQ(record(3).at("title"), "Lumidrift");
}

TEST_F(PluginsDesktopShare, AFolderThatCannotBeMadeIsReportedOnceWithoutCrashing) {
    writeFile(folder.path() / "data", "a file where the folder should be");
    share.nativeShare(request);
    share.nativeShare(request);
    std::string errors = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    std::string message = "share not saved";
    ASSERT_NE(errors.find(message), std::string::npos) << errors;
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
}

TEST_F(PluginsDesktopShare, EveryShareIsLogged) {
    share.init();
    request.image = "";
    share.nativeShare(request);
    std::string log = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_NE(log.find("share: \"Lumidrift\""), std::string::npos) << log;
    EXPECT_NE(log.find(base(1) + ".json"), std::string::npos) << log;
}

}  // namespace
