// The play screen's shell: creation from the scene file, the intro, and the
// board set-up once the intro has ended.

#include "play/PlayScene.h"

#include "data/Category.h"
#include "data/SettingsKeys.h"
#include "engine/UndoStock.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Layout.h"
#include "ui/MessagePopup.h"
#include "ui/SaveProblemNotice.h"
#include "util/Util.h"

namespace lumidrift {

lumi::Scene* PlayScene::createScene(Category* category, Level* level) {
    lumi::Scene* scene = lumi::Scene::create(lumi::Director::getInstance().getVisibleSize());
    PlayScene* screen = PlayScene::create();
    screen->startLevel(category, level);
    screen->initUI();
    scene->addChild(screen);
    return scene;
}

PlayScene* PlayScene::create() {
    return lumi::createNode<PlayScene>();
}

PlayScene::PlayScene()
    : settings_(lumi::SettingsStore::getInstance()),
      undo_([this] { setNumOfUndo(1); }),
      menu_(settings_),
      events_(board_, undo_, win_) {}

PlayScene::~PlayScene() = default;

void PlayScene::onEnter() {
    Layer::onEnter();
    SaveProblemNotice::attach(root_);
}

void PlayScene::onExit() {
    SaveProblemNotice::detach(root_);
    Layer::onExit();
}

bool PlayScene::init() {
    if (!Layer::init()) {
        return false;
    }
    root_ = lumi::loadSceneFile("PlayScene.csb");
    findWidgets();
    // Shown and stored as it is, brought within the stock's bounds.
    int stock = clampedNumOfUndo(settings_.getInt(settings_keys::kNumOfUndo));
    settings_.setInt(settings_keys::kNumOfUndo, stock);
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    setContentSize(visible);
    root_->setContentSize(visible);
    lumi::doLayout(root_);
    addChild(root_);
    // After the layout, which places the caption and the button it fits between.
    undo_.show(stock, 0);
    if (Util::isiPhone4s()) {
        header_.setFontSize(48);
        undo_.setFontSize(48);
    } else if (Util::isiPad()) {
        header_.setFontSize(56);
        undo_.setFontSize(56);
    }
    undo_.listenForAds();
    lumi::AudioPlayer::getInstance().playEffect("audio/move.mp3");
    return true;
}

void PlayScene::findWidgets() {
    buttonReset_ = lumi::requireChild<lumi::Button>(root_, "button_reset");
    header_.attach(root_);
    board_.attach(root_);
    menu_.attach(root_);
    undo_.attach(root_);
    // Looked up later, but a scene file without them is refused at once.
    lumi::requireChild<lumi::ImageView>(root_, "ball");
    lumi::requireChild<lumi::Layout>(root_, "layout_dim");
}

void PlayScene::setNumOfUndo(int delta) {
    engine_->setNumOfUndo(delta);
}

void PlayScene::showAddUndo() {
    undo_.offer();
}

void PlayScene::startLevel(Category* category, Level* level) {
    category_ = category;
    level_ = level;
    win_.attach(this, root_, category, level);
    Board board = Board::fromMap(level->map, level->rows, level->columns);
    events_.attach(this, root_);
    engine_ = std::make_unique<MoveEngine>(PlayState::start(std::move(board)), settings_, events_,
                                           LevelIdentity{category->name, level->id});
    events_.bind(*engine_);
}

void PlayScene::initUI() {
    auto* ball = lumi::requireChild<lumi::ImageView>(root_, "ball");
    if (Util::isiPad()) {
        ball->setPositionY(400);
    }
    // Roll in while slowing down, squash flat, then the board comes.
    ball->runAction(lumi::Sequence::create(
        lumi::DelayTime::create(0.3),
        lumi::EaseQuadraticOut::create(lumi::MoveBy::create(1.0, {700, 0})),
        lumi::ScaleBy::create(0.3, 1.0f, 0.2f), lumi::CallFunc::create([this, ball] {
            ball->removeFromParent();
            setupUI();
        })));
}

void PlayScene::setupUI() {
    lumi::AudioPlayer::getInstance().playEffect("audio/start.mp3");
    header_.show(category_->name, level_->id);
    undo_.fadeIn();
    setupButtons();
    swipe_.setup(lumi::Director::getInstance().getVisibleSize());
    board_.draw(engine_->board(), engine_->dotCell());
    swipe_.listen(this);
    scheduleUpdate();
    playing_ = true;
}

void PlayScene::update(float) {
    if (std::optional<Direction> direction = swipe_.poll()) {
        onSwipe(*direction);
    }
}

void PlayScene::onSwipe(Direction direction) {
    if (playing_ && !MessagePopup::isOpenOn(root_)) {
        engine_->onSwipe(direction);
    }
}

}  // namespace lumidrift
