#include "tools/levels/HeadlessPlayScreen.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/ResourceRoot.h"
#include "data/SettingsKeys.h"
#include "engine/PositionKey.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Text.h"
#include "play/PlayScene.h"
#include "settings/SettingsKeyValueStore.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

namespace {

// The size of a tall phone's frame, the game's default.
constexpr lumi::Size kFrame{640, 1136};
// A drag as quick as a flick: this far, over this many frames.
constexpr float kDragPoints = 100;
constexpr int kDragFrames = 3;

std::string requireResourceRoot() {
    std::string root = findResourceRoot();
    if (root.empty()) {
        throw std::runtime_error("cannot find the game's res folder beside the program");
    }
    return root;
}

std::unique_ptr<UndrawnBackend> undrawnBackend() {
    lumi::BackendOptions options;
    options.frame = kFrame;
    return std::make_unique<UndrawnBackend>(lumi::createHeadlessBackend(options));
}

std::string mapOf(const Board& board) {
    std::string map;
    for (CellCode code : board.cells()) {
        map += codeText(code);
    }
    return map;
}

std::string stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// The popups on the root: the one on show and those waiting behind it, in
// the order they were asked for.
std::vector<MessagePopup*> popupsOn(lumi::Node* root) {
    std::vector<MessagePopup*> popups;
    for (lumi::Node* child : root->getChildren()) {
        if (auto* popup = dynamic_cast<MessagePopup*>(child)) {
            popups.push_back(popup);
        }
    }
    return popups;
}

MessagePopup* onShow(const std::vector<MessagePopup*>& popups) {
    auto shown = std::find_if(popups.begin(), popups.end(),
                              [](const MessagePopup* popup) { return popup->isVisible(); });
    return shown != popups.end() ? *shown : nullptr;
}

// A popup by the name replay gives it: the rules' popups by their text, the
// win popup, whose praise is drawn at random, as WIN.
std::string nameOf(MessagePopup* popup) {
    for (lumi::Node* panel : popup->getChildren()) {
        for (lumi::Node* item : panel->getChildren()) {
            auto* text = dynamic_cast<lumi::Text*>(item);
            if (text == nullptr) {
                continue;
            }
            for (Popup rules : {Popup::SwipeUndoHint, Popup::NoUndoLeft}) {
                if (text->getString() == popupText(rules)) {
                    return std::string(popupText(rules));
                }
            }
        }
    }
    return "WIN";
}

}  // namespace

HeadlessPlayScreen::HeadlessPlayScreen(const ReplayRequest& request)
    : backend_(undrawnBackend()),
      stage_(*backend_, requireResourceRoot(), plugins_.all()),
      category_(0, request.level.identity.categoryName),
      level_(request.level.identity.levelId, mapOf(request.level.board), request.level.board.rows(),
             request.level.board.columns()) {
    SettingsKeyValueStore store(stage_.settings());
    seedPlayer(store, request);
    store.setBool(settings_keys::kSoundOn, true);

    category_.levels.push_back(&level_);
    lumi::Scene* scene = PlayScene::createScene(&category_, &level_);
    screen_ = dynamic_cast<PlayScene*>(scene->getChildren().front());
    stage_.runScene(scene);
    // Swipes are measured once the intro has set the screen up.
    while (screen_->swipeInput().threshold() == 0) {
        frame();
    }
}

HeadlessPlayScreen::~HeadlessPlayScreen() = default;

const MoveEngine& HeadlessPlayScreen::rules() const {
    return *screen_->engine();
}

lumi::Node* HeadlessPlayScreen::root() const {
    return screen_->getChildByName("root");
}

void HeadlessPlayScreen::frame() {
    stage_.frame();
    watchChain();
}

void HeadlessPlayScreen::touchFrame(lumi::TouchPhase phase, lumi::Vec2 points) {
    stage_.touchFrame(phase, lumi::Director::getInstance().view().designToFrame(points));
    watchChain();
}

bool HeadlessPlayScreen::play(const ReplayInput& input) {
    soundsBefore_ = backend_->headless().recordedSounds().size();
    passes_.clear();
    if (input.swipe) {
        drag(*input.swipe);
    } else {
        releaseUndoButton();
    }
    settle();
    return !endless_;
}

void HeadlessPlayScreen::drag(Direction direction) {
    const SwipeInput& swipe = screen_->swipeInput();
    lumi::Vec2 start{lumi::Director::getInstance().getVisibleSize().width / 2,
                     (swipe.bandBottom() + swipe.bandTop()) / 2};
    // Rows grow downwards on the board and upwards on the screen.
    CellIndex step = stepOf(direction);
    lumi::Vec2 way{static_cast<float>(step.column) * kDragPoints,
                   static_cast<float>(-step.row) * kDragPoints};
    touchFrame(lumi::TouchPhase::Began, start);
    for (int i = 1; i <= kDragFrames && !endless_; ++i) {
        touchFrame(lumi::TouchPhase::Moved, start + way * (static_cast<float>(i) / kDragFrames));
    }
    touchFrame(lumi::TouchPhase::Ended, start + way);
}

void HeadlessPlayScreen::releaseUndoButton() {
    lumi::Node* button = root()->getChildByName("button_reset");
    lumi::Rect box = button->getBoundingBox();
    lumi::Vec2 middle = button->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    touchFrame(lumi::TouchPhase::Began, middle);
    touchFrame(lumi::TouchPhase::Ended, middle);
}

void HeadlessPlayScreen::settle() {
    // The screen's own actions are its pending re-enables of swipes.
    while (!endless_ && (rules().isMoving() || screen_->getNumberOfRunningActions() > 0)) {
        frame();
    }
    // A popup asked for in the last frame is built at the start of the next.
    if (!endless_) {
        frame();
    }
}

void HeadlessPlayScreen::watchChain() {
    if (endless_ || !rules().isMoving()) {
        return;
    }
    // The rules number moves in the order they start, so every move before
    // the first one still pending has ended.
    const MoveEngine::MoveEnd* end = rules().pendingEnd(nextMove_);
    while (end == nullptr) {
        end = rules().pendingEnd(++nextMove_);
    }
    if (nextMove_ == watched_) {
        return;
    }
    // A move seen for the first time: a forward circle pass that comes round
    // again in the same position within one input repeats for ever, as
    // plain replay finds.
    watched_ = nextMove_;
    if (end->circle && !end->backward && !passes_.insert(chainKey(rules().state(), *end)).second) {
        endless_ = true;
    }
}

std::vector<std::string> HeadlessPlayScreen::soundsOfInput() const {
    std::vector<std::string> stems;
    const std::vector<lumi::PlayedSound>& played = backend_->headless().recordedSounds();
    for (std::size_t i = soundsBefore_; i < played.size(); ++i) {
        stems.push_back(stem(played[i].path));
    }
    return stems;
}

std::vector<std::string> HeadlessPlayScreen::popupsShown() const {
    std::vector<std::string> names;
    for (MessagePopup* popup : popupsOn(root())) {
        names.push_back(nameOf(popup));
    }
    return names;
}

void HeadlessPlayScreen::closePopups() {
    for (std::vector<MessagePopup*> open = popupsOn(root()); !open.empty();
         open = popupsOn(root())) {
        MessagePopup* shown = onShow(open);
        // Read once it has scaled in, as a player would.
        while (shown != nullptr && shown->getNumberOfRunningActions() > 0) {
            frame();
        }
        stage_.keyFrame("escape");
        if (popupsOn(root()).size() >= open.size()) {
            throw std::runtime_error("a popup on the play screen does not close on Esc");
        }
    }
}

}  // namespace lumidrift
