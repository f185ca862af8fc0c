// A save that fails while the player is on the play screen is told there,
// once, and the game goes on trying.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "data/SettingsKeys.h"
#include "testing/TempFolder.h"
#include "tests/play/PlayFixture.h"
#include "ui/SaveProblemNotice.h"

namespace lumidrift::testing {
namespace {

class PlaySaveProblemTest : public PlayFixture {
  protected:
    // The save is made behind the game's back; waiting for it keeps the
    // frames the notice needs from racing the disk.
    void toggleSound() {
        release(menuChild("button_sound"));
        game.settings().waitForSaves();
        game.stepSeconds(0.5);
    }
};

TEST_F(PlaySaveProblemTest, IsToldOnTheShownScreenOnceAndTheNextSaveThatCanIsMade) {
    game.settings().setSaveFailureListener(
        [](const std::string& reason) { SaveProblemNotice::post(reason); });
    open(addLevel("000010002000000020000020000000", 6, 5));
    // A folder in the file's place: replacing it fails.
    std::filesystem::path file = game.settings().file();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in the way");
    release(child("button_menu"));
    game.stepSeconds(0.55);

    toggleSound();
    const std::string notice = SaveProblemNotice::text("is a directory");
    EXPECT_EQ(notice, "Your progress can't be saved: is a directory.");
    EXPECT_TRUE(popupShows(notice));
    choose("OK");
    toggleSound();
    EXPECT_EQ(popupCount(), 0) << "told once";

    std::filesystem::remove_all(file);
    toggleSound();
    EXPECT_EQ(popupCount(), 0);
    nlohmann::json saved = nlohmann::json::parse(readFile(file));
    EXPECT_TRUE(saved.value(settings_keys::kSoundOn, false)) << "off, on, off, on";
}

}  // namespace
}  // namespace lumidrift::testing
