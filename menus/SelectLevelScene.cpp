/*
 * Shows one category's levels as a grid of buttons and opens the level chosen by tap or keyboard.
 * createScene makes the layer, hands it the category and only then calls setupUI, which reads the
 * saved progress once and passes it to both the buttons and the starting focus. LevelGrid supplies
 * cell size and positions, levelState the look of each button. Taps and Enter meet in openLevel,
 * while the more button and Esc both lead back to the categories.
 */
#include "menus/SelectLevelScene.h"

#include "data/Category.h"
#include "data/SettingsKeys.h"
#include "menus/IMListener.h"
#include "menus/LevelGrid.h"
#include "menus/MenuLook.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "ui/GameFont.h"
#include "ui/Navigation.h"
#include "util/Util.h"

namespace lumidrift {

namespace {

// The level buttons' picture is this wide; a button is scaled to its cell.
constexpr float kButtonPictureWidth = 150;

// Only a locked button is disabled, and onKey relies on that flag to refuse Enter. Next keeps the
// picture the button was created with.
void showState(lumi::Button* button, LevelState state) {
    switch (state) {
        case LevelState::Next:
            button->setTitleColor({244, 241, 187});
            break;
        case LevelState::Finished:
            button->loadTextureNormal("button_bg_finished.png");
            button->setTitleColor({255, 255, 255});
            break;
        case LevelState::Locked:
            button->setEnabled(false);
            button->loadTextureNormal("button_bg_disabled.png");
            button->setTitleColor({100, 100, 100});
            break;
    }
}

}  // namespace

lumi::Scene* SelectLevelScene::createScene(Category* category) {
    lumi::Scene* scene = lumi::Scene::create(lumi::Director::getInstance().getVisibleSize());
    SelectLevelScene* layer = SelectLevelScene::create();
    // setupUI dereferences the category, so it cannot be part of init, which has no category to
    // work with yet.
    layer->category_ = category;
    layer->setupUI();
    scene->addChild(layer);
    return scene;
}

SelectLevelScene* SelectLevelScene::create() {
    return lumi::createNode<SelectLevelScene>();
}

bool SelectLevelScene::init() {
    if (!Layer::init()) {
        return false;
    }
    lumi::Node* root = lumi::loadSceneFile("SelectLevelScene.csb");
    buttonMore_ = lumi::requireChild<lumi::Button>(root, "button_more");
    textCategory_ = lumi::requireChild<lumi::Text>(root, "text_category");
    layoutMain_ = lumi::requireChild<lumi::Layout>(root, "layout_main");
    rollInBalls(root);
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    setContentSize(visible);
    root->setContentSize(visible);
    // The layout pass must come before setupUI, which derives the grid from the main panel's
    // content size.
    lumi::doLayout(root);
    addChild(root);
    IMListener::registerNew();
    lumi::AudioPlayer::getInstance().playEffect("audio/move.mp3");
    return true;
}

void SelectLevelScene::setupUI() {
    textCategory_->setString(category_->name);
    pulseForever(buttonMore_);
    buttonMore_->addTouchEventListener(onRelease([] { Navigation::get().openCategories(); }));
    int levels = static_cast<int>(category_->levels.size());
    // The progress is a count of solved levels, read under a key made from the category's name. It
    // also serves as the zero-based index of the next level: with 3 solved, indices 0 to 2 are
    // finished and 3 is next.
    int solved = lumi::SettingsStore::getInstance().getIntegerForKey(
        settings_keys::progressKey(category_->name));
    bool tablet = Util::isiPad();
    if (tablet) {
        layoutMain_->setPosition(layoutMain_->getPosition() + lumi::Vec2{40, -45});
    }
    // With no levels the grid has zero columns, but the loop then makes no button, so centre is
    // never asked to divide by them.
    LevelGrid grid = LevelGrid::forLevels(levels, layoutMain_->getContentSize(), tablet);
    for (int index = 0; index < levels; ++index) {
        addLevelButton(index, solved, grid);
    }
    setupKeys(grid.columns, solved);
}

void SelectLevelScene::addLevelButton(int index, int solved, const LevelGrid& grid) {
    auto* button = lumi::Button::create("button_bg.png");
    button->setName("button_level_" + std::to_string(index + 1));
    button->setTitleText(std::to_string(index + 1));
    button->getTitleRenderer()->setAnchorPoint({0.5f, 0.4f});
    // Scaling the whole button shrinks its title too. In a panel 600 wide, 25 levels without the
    // tablet spacing give cells of 600 / 5 - 10 = 110, hence a scale of 110 / 150, about 0.73.
    button->setScale(grid.cellSize / kButtonPictureWidth);
    button->setTitleFontName(kGameFont);
    button->setTitleFontSize(64);
    button->setTitleColor({244, 241, 187});
    button->setPosition(grid.centre(index, layoutMain_->getContentSize()));
    // onRelease is not used here because openLevel plays the tap itself, for touch and keyboard
    // alike; wrapping it would play the sound twice.
    button->addTouchEventListener([this, index](lumi::Widget*, lumi::Widget::TouchEventType type) {
        if (type == lumi::Widget::TouchEventType::Ended) {
            openLevel(index);
        }
    });
    // Comes after the default title colour is set, since the state's own colour has to replace it.
    showState(button, levelState(index, solved));
    layoutMain_->addChild(button);
}

void SelectLevelScene::openLevel(int index) {
    playTap();
    // The index must lie within the category's levels, as the subscript is not checked; button
    // indices come from the loop in setupUI.
    Navigation::get().openLevel(category_, category_->levels[static_cast<std::size_t>(index)]);
}

// The focus starts on the next level to play, or the last once all are done.
void SelectLevelScene::setupKeys(int columns, int solved) {
    focus_.attach(layoutMain_, columns, solved);
    listenToKeys(this, [this](const std::string& key) { onKey(key); });
}

// Enter on a locked level does nothing, as a tap on it does.
void SelectLevelScene::onKey(const std::string& key) {
    // A key that moves the focus is used up here and goes no further.
    if (focus_.move(key)) {
        return;
    }
    if (key == "return" && focus_.focused() != nullptr && focus_.focused()->isEnabled()) {
        openLevel(focus_.index());
    } else if (key == "escape") {
        playTap();
        Navigation::get().openCategories();
    }
}

}  // namespace lumidrift
