#include "ui/NoticeToast.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/director/Director.h"
#include "platform/director/FrameMarks.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "ui/CentredText.h"
#include "ui/GameFont.h"

namespace lumidrift {

namespace {

constexpr float kFontSize = 28;
constexpr float kPadding = 18;
constexpr float kWidestPanel = 580;
// Above every popup of a screen, below the simulated ad that covers it all.
constexpr int kToastZOrder = 50000;

// The words are measured as the notice is posted, the font opened at the
// notice's size two frames later and the line rendered in the frame after
// that, as it is shown: together they would cost a frame as much as it draws.
struct Waiting {
    std::string text;
    float lineWidth;
    float fontSize;
    bool fontOpened = false;
};

std::optional<Waiting>& waiting() {
    static std::optional<Waiting> notice;
    return notice;
}

float panelWidthOn(lumi::Size screen) {
    return std::min(kWidestPanel, screen.width - 2 * kPadding);
}

float lineWidthOn(lumi::Size screen) {
    return panelWidthOn(screen) - 2 * kPadding;
}

// Lines wrap only between words, and a path is one long word: the size is
// made small enough for the longest to fit the line.
float fontSizeFor(const std::string& text, float lineWidth) {
    float widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) {
            std::string word = text.substr(start, end - start);
            widest = std::max(widest, lumi::Text::measureWidth(word, kGameFont, kFontSize));
        }
        start = end + 1;
    }
    return widest > lineWidth ? kFontSize * lineWidth / widest : kFontSize;
}

// A screen of another width than the one measured for has lines of its own.
void fitTo(Waiting& notice, lumi::Size screen) {
    float lineWidth = lineWidthOn(screen);
    if (lineWidth != notice.lineWidth) {
        notice.lineWidth = lineWidth;
        notice.fontSize = fontSizeFor(notice.text, lineWidth);
    }
}

lumi::Layout* makeToast(Waiting notice, lumi::Size screen) {
    fitTo(notice, screen);
    float width = panelWidthOn(screen);
    lumi::Text* line = makeCentredText(notice.text, notice.fontSize, notice.lineWidth);
    line->setName(NoticeToast::kTextName);
    line->setTextColor({255, 255, 255, 255});
    line->setAnchorPoint({0.5f, 0});
    line->setPosition(width / 2, kPadding);
    lumi::Layout* panel = lumi::Layout::create();
    panel->setName(NoticeToast::kPanelName);
    panel->setBackgroundColor({40, 44, 48});
    panel->setBackgroundColorOpacity(235);
    panel->setContentSize({width, line->getContentSize().height + 2 * kPadding});
    panel->setAnchorPoint({0.5f, 0});
    // Above the bottom row of buttons and counters most screens have.
    panel->setPosition(screen.width / 2, screen.height * 0.12f);
    panel->addChild(line);
    return panel;
}

void putOn(lumi::Scene* scene, const Waiting& notice) {
    if (lumi::Node* old = scene->getChildByName(NoticeToast::kPanelName)) {
        old->removeFromParent();
    }
    lumi::Layout* toast = makeToast(notice, scene->getContentSize());
    toast->setOpacity(0);
    toast->runAction(lumi::Sequence::create(
        lumi::FadeIn::create(0.2), lumi::DelayTime::create(NoticeToast::kShownSeconds),
        lumi::FadeOut::create(0.4), lumi::RemoveSelf::create()));
    scene->addChild(toast, kToastZOrder);
    // A share ends with its notice: the player-feel benchmark counts the
    // share's frames up to this one.
    lumi::FrameMarks::mark("notice");
}

// At the start of a frame, never in the middle of a touch's dispatch or a
// scene's teardown. While screens change it tries again next frame: a
// transition's scene is gone when the fade ends.
void showWaiting() {
    if (!waiting()) {
        return;
    }
    lumi::Director& director = lumi::Director::getInstance();
    lumi::Scene* scene = director.isInTransition() ? nullptr : director.getRunningScene();
    if (scene == nullptr) {
        director.performInMainThread(showWaiting);
        return;
    }
    if (!waiting()->fontOpened) {
        fitTo(*waiting(), scene->getContentSize());
        lumi::Text::prepare(waiting()->text, kGameFont, waiting()->fontSize, waiting()->lineWidth);
        waiting()->fontOpened = true;
        director.performInMainThread(showWaiting);
        return;
    }
    putOn(scene, *std::exchange(waiting(), std::nullopt));
}

}  // namespace

void NoticeToast::show(const std::string& text) {
    lumi::Director& director = lumi::Director::getInstance();
    float lineWidth = lineWidthOn(director.getVisibleSize());
    waiting() = Waiting{text, lineWidth, fontSizeFor(text, lineWidth)};
    // Two frames on: the frame after a post is the one its cause fills, such
    // as the win popup that comes back after a share, and both render texts.
    director.performInMainThread(
        [] { lumi::Director::getInstance().performInMainThread(showWaiting); });
}

}  // namespace lumidrift
