#include <stb_image.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "platform/plugins/testing/RecordedNotices.h"
#include "platform/services/JniHelper.h"
#include "testing/TempFolder.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

class ShareTest : public PlayFixture {
  protected:
    explicit ShareTest(lumi::Size frame = {640, 1136}) : PlayFixture(frame) {}

    void solve() {
        open(addLevel(kFirstLevelMap, 6, 5));
        swipe(Direction::Right);
        settle();
        swipe(Direction::Up);
        settle();
    }
    static std::string fileOf(const std::string& path) {
        return lumi::Director::getInstance().fileUtils().writablePath(path).value_or(path);
    }
    // The colour of a pixel of a PNG file, from its top-left corner.
    static std::array<int, 3> pixel(const std::string& path, int x, int y) {
        std::string file = fileOf(path);
        int width = 0;
        int height = 0;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(
            stbi_load(file.c_str(), &width, &height, &channels, 3), stbi_image_free);
        if (!pixels || x >= width || y >= height) {
            return {-1, -1, -1};
        }
        const unsigned char* at = pixels.get() + (y * width + x) * 3;
        return {at[0], at[1], at[2]};
    }
    // The screen's plain background, as drawn where nothing covers it.
    static constexpr std::array<int, 3> kBackground{230, 235, 224};
    static constexpr std::array<int, 3> kLightTile{215, 221, 208};
};

TEST_F(ShareTest, FromTheMenuThePictureHoldsTheBoardAlone) {
    open(addLevel(kFirstLevelMap, 6, 5));
    release(child("button_menu"));
    game.stepSeconds(0.6);
    release(menuChild("button_share"));
    EXPECT_FALSE(child("layout_menu")->isVisible());
    game.step(2);
    ASSERT_EQ(game.share.requests.size(), 1u);
    const lumi::ShareRequest& request = game.share.requests.front();
    EXPECT_EQ(request.text, "#lumidrift - can you solve it?");
    EXPECT_EQ(request.title, "Lumidrift");
    EXPECT_FALSE(request.link.empty());
    // Where the menu's first button would be, the top row's tile shows.
    EXPECT_EQ(pixel(request.image, 320, 568 - 200), kLightTile);
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(ShareTest, FromTheWinPopupThePopupComesBackWithNoExtraUndo) {
    solve();
    int stock = game.settings().getIntegerForKey(settings_keys::kNumOfUndo);
    choose("Share");
    game.step(3);
    ASSERT_EQ(game.share.requests.size(), 1u);
    // Neither the popup nor the dimming is in the picture.
    EXPECT_EQ(pixel(game.share.requests.front().image, 20, 300), kBackground);
    EXPECT_EQ(pixel(game.share.requests.front().image, 320, 568), kLightTile);
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(popupButton("Next") != nullptr);
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), stock);
    EXPECT_TRUE(child("layout_dim")->isVisible());
}

// A landscape browser's 1280 x 720: the picture is the portrait frame the
// game shows, without the bars beside it.
class ShareOnALandscapeFrame : public ShareTest {
  protected:
    ShareOnALandscapeFrame() : ShareTest({1280, 720}) {}
};

TEST_F(ShareOnALandscapeFrame, ThePictureIsThePortraitFrameWithoutTheBars) {
    solve();
    choose("Share");
    game.step(3);
    ASSERT_EQ(game.share.requests.size(), 1u);
    const std::string& image = game.share.requests.front().image;
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(fileOf(image).c_str(), &width, &height, &channels), 1);
    // 640 x 1136 points at 720 / 1136 pixels each.
    EXPECT_EQ(width, 406);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(pixel(image, 13, 190), kBackground);
    EXPECT_EQ(pixel(image, 203, 360), kLightTile);
}

// The win popup comes back only once the notice is answered: until then a tap
// on the notice cannot reach its "Next".
TEST_F(ShareTest, ThePermissionNoticeComesAloneAndTheWinPopupAfterIt) {
    solve();
    addLevel(kFirstLevelMap, 6, 5);
    lumi::Director::getInstance().fileUtils().setSharedStorageMapper(
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    choose("Share");
    game.step(3);
    EXPECT_TRUE(game.share.requests.empty());
    EXPECT_TRUE(popupShows("Please grant permission and press again to share image"));
    EXPECT_EQ(popupCount(), 1);
    game.stepSeconds(0.3);
    game.tap(toFrame({320, 568}));
    game.step();
    EXPECT_TRUE(navigation.opened.empty());
    choose("OK");
    game.step();
    EXPECT_EQ(popupCount(), 1);
    EXPECT_NE(popupButton("Next"), nullptr);
    EXPECT_TRUE(child("layout_dim")->isVisible());
}

// A desktop asks no permission: a notice names the folder that stopped the
// capture and why, Java is asked for nothing, and the win popup comes back.
TEST_F(ShareTest, WithoutAPermissionToAskANoticeNamesTheFolderAndWhy) {
    game.share.needsPermission = false;
    lumi::RecordedNotices notices;
    TempFolder scratch;
    writeFile(scratch.path() / "pictures", "a file where the folder should be");
    std::string blocked = (scratch.path() / "pictures" / "screenshot.png").string();
    lumi::Director::getInstance().fileUtils().setSharedStorageMapper(
        [blocked](const std::string&) -> std::optional<std::string> { return blocked; });
    std::vector<std::string> asked;
    lumi::JniHelper::watchLookups(
        [&asked](const lumi::JniMethodInfo& method) { asked.push_back(method.methodName); });
    solve();
    choose("Share");
    game.step(3);
    lumi::JniHelper::watchLookups({});
    EXPECT_TRUE(game.share.requests.empty());
    EXPECT_EQ(notices.texts,
              std::vector<std::string>{"The picture to share could not be saved: cannot create a "
                                       "temporary file beside " +
                                       blocked + ": Not a directory"});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(popupCount(), 1);
    EXPECT_NE(popupButton("Next"), nullptr);
}

}  // namespace
}  // namespace lumidrift::testing
