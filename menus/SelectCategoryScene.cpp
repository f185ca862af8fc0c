/*
 * Builds one button per category from the catalogue and the saved progress, and opens the category
 * chosen by tap or keyboard. init finds the scene file's widgets and lays the tree out, then
 * setupUI fills the main panel, and setupKeys attaches the focus to the buttons made there, so
 * this order matters. The about panel's visibility decides where key presses go. The quit handler
 * is shared by all instances and so outlives each screen.
 */
#include "menus/SelectCategoryScene.h"

#include <algorithm>

#include "data/SettingsKeys.h"
#include "menus/GameCatalogue.h"
#include "menus/IMListener.h"
#include "menus/MenuLook.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/plugins/Plugins.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "ui/AppIdentity.h"
#include "ui/GameFont.h"
#include "ui/Navigation.h"
#include "util/Util.h"

namespace lumidrift {

namespace {

// A local static is built on first use, so the handler can be set at any point of start-up, before
// a screen exists. It is empty until then.
std::function<void()>& quitHandler() {
    static std::function<void()> quit;
    return quit;
}

}  // namespace

lumi::Scene* SelectCategoryScene::createScene() {
    lumi::Scene* scene = lumi::Scene::create(lumi::Director::getInstance().getVisibleSize());
    scene->addChild(SelectCategoryScene::create());
    return scene;
}

SelectCategoryScene* SelectCategoryScene::create() {
    return lumi::createNode<SelectCategoryScene>();
}

void SelectCategoryScene::setQuitHandler(std::function<void()> quit) {
    quitHandler() = std::move(quit);
}

// With 25 levels, 0 solved shows 1/25 and 24 solved shows 25/25; 25 solved would give 26, which
// the minimum holds at 25.
std::string SelectCategoryScene::categoryTitle(const Category& category, int solved) {
    int count = static_cast<int>(category.levels.size());
    int shown = std::min(solved + 1, count);
    return category.name + "  (" + std::to_string(shown) + "/" + std::to_string(count) + ")";
}

bool SelectCategoryScene::init() {
    if (!Layer::init()) {
        return false;
    }
    root_ = lumi::loadSceneFile("SelectCategoryScene.csb");
    allLevel_ = &gameCatalogue();
    layoutMain_ = lumi::requireChild<lumi::Layout>(root_, "layout_main");
    layoutAbout_ = lumi::requireChild<lumi::Layout>(root_, "layout_about");
    buttonAbout_ = lumi::requireChild<lumi::Button>(root_, "button_about");
    buttonRate_ = lumi::requireChild<lumi::Button>(layoutAbout_, "button_rate");
    buttonShare_ = lumi::requireChild<lumi::Button>(layoutAbout_, "button_share");
    buttonReturn_ = lumi::requireChild<lumi::Button>(layoutAbout_, "button_return");
    rollInBalls(root_);
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    // The root takes the visible size before the layout pass, and setupUI comes after it, because
    // the category buttons are placed from the main panel's size.
    setContentSize(visible);
    root_->setContentSize(visible);
    lumi::doLayout(root_);
    addChild(root_);
    setupUI();
    setupKeys();
    IMListener::registerNew();
    lumi::AudioPlayer::getInstance().playEffect("audio/move.mp3");
    return true;
}

void SelectCategoryScene::setupUI() {
    // The panel starts hidden and fully transparent, so that the first opening fades in from
    // nothing.
    layoutAbout_->setVisible(false);
    layoutAbout_->setOpacity(0);
    pulseForever(buttonAbout_);
    buttonAbout_->addTouchEventListener(onRelease([this] { openAbout(); }));
    buttonShare_->addTouchEventListener(onRelease([this] { share(); }));
    buttonRate_->addTouchEventListener(onRelease([] { lumi::Plugins::storeReview().rate(); }));
    buttonReturn_->addTouchEventListener(onRelease([this] { closeAbout(); }));
    // Buttons are added in catalogue order, and onKey uses the focus index on that same list;
    // sorting or skipping here would make Enter open the wrong category.
    int position = 0;
    for (Category* category : allLevel_->categories) {
        addCategoryButton(category, position++);
    }
}

void SelectCategoryScene::addCategoryButton(Category* category, int position) {
    auto* button = lumi::Button::create("button_bg_category.png");
    button->setName("button_category_" + std::to_string(category->id));
    button->setScale9Enabled(true);
    button->setCapInsets({{20, 20}, {20, 20}});
    button->setContentSize({400, 100});
    lumi::Size panel = layoutMain_->getContentSize();
    auto i = static_cast<float>(position);
    // Both layouts leave a gap of 20: on a tablet the button is 100 * 0.8 = 80 high in steps of
    // 100, elsewhere 100 high in steps of 120. The third button, i = 2, sits 320 or 340 below the
    // panel's top.
    if (Util::isiPad()) {
        button->setScale(0.8f);
        button->setPosition(panel.width / 2, panel.height - 100 * i - 120);
    } else {
        button->setPosition(panel.width / 2, panel.height - 120 * i - 100);
    }
    button->setTitleColor({50, 50, 50});
    int solved = lumi::SettingsStore::getInstance().getIntegerForKey(
        settings_keys::progressKey(category->name));
    // True once solved reaches the level count: of 25 levels, 24 solved gives 25 > 25, still open,
    // and 25 gives 26 > 25. A category without levels counts as finished at once.
    if (solved + 1 > static_cast<int>(category->levels.size())) {
        button->loadTextureNormal("button_bg_finished.png");
        button->setTitleColor({255, 255, 255});
    }
    button->setTitleText(categoryTitle(*category, solved));
    button->setTitleFontName(kGameFont);
    button->setTitleFontSize(42);
    button->addTouchEventListener(
        onRelease([category] { Navigation::get().openLevels(category); }));
    layoutMain_->addChild(button);
}

void SelectCategoryScene::openAbout() {
    // A fade-out still running would hide the panel at its end, even after it was reopened, so it
    // is stopped first.
    layoutAbout_->stopAllActions();
    layoutAbout_->setVisible(true);
    layoutAbout_->runAction(lumi::FadeIn::create(0.5));
}

// The panel is hidden only when the fade ends, so for that half second it still counts as open and
// onKey keeps the keys from the category buttons.
void SelectCategoryScene::closeAbout() {
    lumi::Layout* about = layoutAbout_;
    about->stopAllActions();
    about->runAction(lumi::Sequence::create(
        lumi::FadeOut::create(0.5), lumi::CallFunc::create([about] { about->setVisible(false); })));
}

void SelectCategoryScene::share() {
    lumi::Plugins::share().nativeShare(
        {"#lumidrift - can you solve it?", "Lumidrift", "", kStorePageLink});
}

void SelectCategoryScene::setupKeys() {
    focus_.attach(layoutMain_, 1, 0);
    listenToKeys(this, [this](const std::string& key) { onKey(key); });
}

// Keys follow what the eye sees: while the about panel is up they belong to
// it, and Esc closes it before it leaves the game.
void SelectCategoryScene::onKey(const std::string& key) {
    if (layoutAbout_->isVisible()) {
        if (key == "escape") {
            playTap();
            closeAbout();
        }
        return;
    }
    if (focus_.move(key)) {
        return;
    }
    if (key == "return" && focus_.focused() != nullptr) {
        playTap();
        Navigation::get().openLevels(
            allLevel_->categories[static_cast<std::size_t>(focus_.index())]);
    } else if (key == "escape" && quitHandler()) {
        // Reached only with a handler set: calling an empty std::function throws
        // std::bad_function_call.
        quitHandler()();
    }
}

}  // namespace lumidrift
