// The popups the rules ask for, the win popup, and sharing a picture of the
// board.

#include <algorithm>
#include <array>

#include "data/Category.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/JniHelper.h"
#include "platform/services/Random.h"
#include "play/PlayScene.h"
#include "ui/AppIdentity.h"
#include "ui/MessagePopup.h"
#include "ui/Navigation.h"

namespace lumidrift {

namespace {

constexpr std::array<const char*, 11> kPraise = {
    "Superb",    "Congratulations", "Outstanding", "Splendid",  "Great",      "Brilliant",
    "Marvelous", "Fantastic",       "Astonishing", "Wonderful", "Spectacular"};

constexpr const char* kScreenshotPath = "/sdcard/screenshot.png";
constexpr int kNoticeZOrder = 1000;
constexpr int kWinZOrder = 900;

void requestStoragePermission() {
    lumi::JniMethodInfo method;
    if (lumi::JniHelper::getStaticMethodInfo(method, kActivityClassPath, "requestStoragePermission",
                                             "()V")) {
        lumi::JniHelper::callStaticVoidMethod(method);
        lumi::JniHelper::releaseMethod(method);
    }
}

}  // namespace

void PlayScene::popupShown(Popup popup) {
    if (popup == Popup::SwipeUndoHint) {
        MessagePopup::create()->showMessage(root_, std::string(popupText(popup)), "Got it", "",
                                            false, {}, {}, kNoticeZOrder);
        return;
    }
    undo_.pulse();
    MessagePopup::create()->showMessage(
        root_, std::string(popupText(popup)), "Yes", "Nah", true, [this] { showAddUndo(); }, {},
        kNoticeZOrder);
}

void PlayScene::levelWon(bool firstWin) {
    gameWin(firstWin);
}

void PlayScene::gameWin(bool firstWin) {
    std::string message = kPraise.at(static_cast<std::size_t>(lumi::random(0, 10)));
    message += firstWin ? "!\nYou got +1 Undos" : "!";
    // Both buttons act: Escape must not share the board by accident.
    MessagePopup* popup = MessagePopup::create();
    popup->keepOpenOnEscape();
    popup->showMessage(
        root_, message, "Next", "Share", true, [this] { openNextLevel(); },
        [this] {
            shareMode_ = "win";
            shareScreenshot();
        },
        kWinZOrder);
}

// The level after this one in its category; after the last, the categories.
void PlayScene::openNextLevel() {
    const std::vector<Level*>& levels = category_->levels;
    auto next = std::find(levels.begin(), levels.end(), level_);
    if (next != levels.end() && ++next != levels.end()) {
        Navigation::get().openLevel(category_, *next);
    } else {
        Navigation::get().openCategories();
    }
}

void PlayScene::shareScreenshot() {
    // Held until the capture reports, even if the screen is left meanwhile.
    lumi::RefPtr<PlayScene> self(this);
    lumi::Director::getInstance().captureScreen(
        [self](bool succeeded, const std::string& path) { self->afterCaptured(succeeded, path); },
        kScreenshotPath);
}

void PlayScene::afterCaptured(bool succeeded, const std::string& path) {
    if (succeeded) {
        lumi::Plugins::share().nativeShare(
            {"#lumidrift - can you solve it?", "Lumidrift", path, kStorePageLink});
    } else {
        MessagePopup::create()->showMessage(
            root_, "Please grant permission and press again to share image", "OK", "", false,
            requestStoragePermission, {}, kNoticeZOrder);
    }
    if (shareMode_ == "win") {
        // The popup comes back; the solve is already recorded, so it grants
        // nothing more.
        gameWin(false);
    }
}

}  // namespace lumidrift
