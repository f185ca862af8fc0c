/*
 * Keeps one waiting text and one screen root in shared state; post fills the first and attach the
 * second, and each then tries to show, so whichever comes last raises the popup.
 */
#include "ui/SaveProblemNotice.h"

#include <optional>

#include "ui/MessagePopup.h"

namespace lumidrift {
namespace {

constexpr int kNoticeZOrder = 1000;

struct NoticeState {
    std::optional<std::string> waiting;
    lumi::Node* screenRoot = nullptr;
};

NoticeState& state() {
    static NoticeState notice;
    return notice;
}

void showIfPossible() {
    NoticeState& notice = state();
    if (!notice.waiting || notice.screenRoot == nullptr) {
        return;
    }
    MessagePopup::create()->showMessage(notice.screenRoot, *notice.waiting, "OK", "", false, {}, {},
                                        kNoticeZOrder);
    // The popup's task has its own copy of the text, so clearing it here keeps the next attach
    // from showing it again.
    notice.waiting.reset();
}

}  // namespace

void SaveProblemNotice::post(const std::string& reason) {
    state().waiting = text(reason);
    showIfPossible();
}

void SaveProblemNotice::attach(lumi::Node* screenRoot) {
    state().screenRoot = screenRoot;
    showIfPossible();
}

void SaveProblemNotice::detach(lumi::Node* screenRoot) {
    if (state().screenRoot == screenRoot) {
        state().screenRoot = nullptr;
    }
}

std::string SaveProblemNotice::text(const std::string& reason) {
    return "Your progress can't be saved: " + reason + ".";
}

}  // namespace lumidrift
