// The win popup, and sharing a picture of the board.

#include "play/WinPopup.h"

#include <algorithm>
#include <array>

#include "data/Category.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/nodes/Node.h"
#include "platform/plugins/Notices.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/JniHelper.h"
#include "platform/services/Random.h"
#include "play/PlayButtons.h"
#include "ui/AppIdentity.h"
#include "ui/MessagePopup.h"
#include "ui/Navigation.h"

namespace lumidrift {

namespace {

constexpr std::array<const char*, 11> kPraise = {
    "Superb",    "Congratulations", "Outstanding", "Splendid",  "Great",      "Brilliant",
    "Marvelous", "Fantastic",       "Astonishing", "Wonderful", "Spectacular"};

constexpr const char* kScreenshotPath = "/sdcard/screenshot.png";

void requestStoragePermission() {
    lumi::JniMethodInfo method;
    if (lumi::JniHelper::getStaticMethodInfo(method, kActivityClassPath, "requestStoragePermission",
                                             "()V")) {
        lumi::JniHelper::callStaticVoidMethod(method);
        lumi::JniHelper::releaseMethod(method);
    }
}

}  // namespace

void WinPopup::attach(lumi::Node* screen, lumi::Node* root, Category* category, Level* level) {
    screen_ = screen;
    root_ = root;
    category_ = category;
    level_ = level;
}

void WinPopup::show(bool firstWin) {
    std::string message = kPraise.at(static_cast<std::size_t>(lumi::random(0, 10)));
    message += firstWin ? "!\nYou got +1 Undos" : "!";
    // Both buttons act: Escape must not share the board by accident.
    MessagePopup* popup = MessagePopup::create();
    popup->keepOpenOnEscape();
    popup->showMessage(
        root_, message, "Next", "Share", true, [this] { openNextLevel(); }, [this] { share(true); },
        kWinZOrder);
}

// The level after this one in its category; after the last, the categories.
void WinPopup::openNextLevel() {
    const std::vector<Level*>& levels = category_->levels;
    auto next = std::find(levels.begin(), levels.end(), level_);
    if (next != levels.end() && ++next != levels.end()) {
        Navigation::get().openLevel(category_, *next);
    } else {
        Navigation::get().openCategories();
    }
}

void WinPopup::share(bool fromWin) {
    fromWin_ = fromWin;
    // The screen, and this part with it, is held until the capture reports,
    // even if the screen is left meanwhile.
    lumi::RefPtr<lumi::Node> keep(screen_);
    lumi::Director::getInstance().captureScreen(
        [this, keep](bool succeeded, const std::string& path) { afterCaptured(succeeded, path); },
        kScreenshotPath);
}

// A phone's shared storage needs the player's permission, which is what
// stops a capture there; elsewhere only the folder can, and a notice names
// it and why: there is nothing to grant, so nothing to answer.
void WinPopup::tellCaptureFailed() {
    if (lumi::Plugins::share().savingNeedsPermission()) {
        MessagePopup::create()->showMessage(
            root_, "Please grant permission and press again to share image", "OK", "", false,
            requestStoragePermission, {}, kNoticeZOrder);
        return;
    }
    lumi::Notices::post("The picture to share could not be saved: " +
                        lumi::Director::getInstance().captureFailure());
}

void WinPopup::afterCaptured(bool succeeded, const std::string& path) {
    if (succeeded) {
        lumi::Plugins::share().nativeShare(
            {"#lumidrift - can you solve it?", "Lumidrift", path, kStorePageLink});
    } else {
        tellCaptureFailed();
    }
    if (fromWin_) {
        // The popup comes back; the solve is already recorded, so it grants
        // nothing more.
        show(false);
    }
}

}  // namespace lumidrift
