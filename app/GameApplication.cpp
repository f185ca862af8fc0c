#include "app/GameApplication.h"

#include "data/AllLevel.h"
#include "data/SettingsKeys.h"
#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayMenu.h"
#include "play/PlayScene.h"
#include "util/Util.h"

namespace lumidrift {

namespace {

// Results are not checked: a plug-in that fails to start is its own business.
void initPlugins() {
    lumi::Plugins::socialLogin().init();
    lumi::Plugins::share().init();
    lumi::Plugins::storeReview().init();
    lumi::Plugins::analytics().init();
    lumi::Plugins::ads().init();
}

// The title plays a sound as it opens, so the stored switch holds from
// launch on. Until the first launch's defaults are written (by the title,
// which switches the sound on) nothing is stored, and the sound stays on.
void applyStoredSoundSwitch() {
    const lumi::SettingsStore& store = lumi::SettingsStore::getInstance();
    if (store.getBoolForKey(settings_keys::kFirstOpen)) {
        applySoundSwitch(store.getBoolForKey(settings_keys::kSoundOn));
    }
}

const LocalClock& clockOf(const std::optional<FixedClock>& fixed) {
    return fixed ? *fixed : LocalClock::system();
}

}  // namespace

GameApplication::GameApplication(std::optional<LocalDate> today)
    : fixedToday_(today ? std::optional<FixedClock>(*today) : std::nullopt),
      navigator_(clockOf(fixedToday_)) {}

GameApplication::~GameApplication() {
    SelectCategoryScene::setQuitHandler(nullptr);
}

void GameApplication::initGLContextAttrs() {
    lumi::View::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    initPlugins();
    // The view already exists here: the program made the window (or the
    // headless surface) from --frame before launching, as the activity does on
    // a phone.
    configureDirector();
    navigation_.emplace(navigator_);
    if (categoriesEscape_ == CategoriesEscape::QuitGame) {
        SelectCategoryScene::setQuitHandler([this] { quitRequested_ = true; });
    } else {
        SelectCategoryScene::setQuitHandler([] { Navigation::get().openMainMenu(); });
    }
    applyStoredSoundSwitch();
    lumi::Director::getInstance().runWithScene(firstScene());
    return true;
}

lumi::Scene* GameApplication::firstScene() {
    if (!startLevel_) {
        return HelloWorld::createScene(clockOf(fixedToday_));
    }
    catalogue_ = std::make_unique<AllLevel>();
    catalogue_->loadData();
    // The command line has checked that the catalogue holds the level.
    auto [category, level] = findLevel(*catalogue_, *startLevel_).value();
    return PlayScene::createScene(category, level);
}

void GameApplication::configureDirector() {
    lumi::Director& director = lumi::Director::getInstance();
    director.setClearColor({230, 235, 224, 255});
    director.view().setDesignResolutionSize(640, 1136, lumi::ResolutionPolicy::FixedWidth);
    // The screens are laid out for frames up to a tablet's 3:4; a wider one
    // (a landscape browser, a phone on its side) shows them as a portrait
    // frame of its height between bars.
    director.view().setWidestAspect(3.0f / 4);
    // The device checks see the frame the screens are laid out in, portrait
    // even on a landscape surface.
    lumi::Size frame = director.view().frameSize();
    Util::setFrameSize(frame.width, frame.height);
    // A browser window resized or a phone turned: the screens made from then
    // on choose their layout for the new frame.
    director.setFrameChangeListener(
        [](lumi::Size changed) { Util::setFrameSize(changed.width, changed.height); });
    director.setAnimationInterval(1.0f / 60);
    director.fileUtils().addSearchPath("res");
}

void GameApplication::applicationDidEnterBackground() {
    lumi::Director::getInstance().stopAnimation();
    lumi::AudioPlayer::getInstance().pauseBackgroundMusic();
    // A phone may end an app in the background without a word: what the
    // player did must be on disk before then.
    lumi::SettingsStore::getInstance().waitForSaves();
}

void GameApplication::applicationWillEnterForeground() {
    lumi::Director::getInstance().startAnimation();
    lumi::AudioPlayer::getInstance().resumeBackgroundMusic();
}

}  // namespace lumidrift
