#include "app/GameApplication.h"

#include "data/AllLevel.h"
#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/plugins/Plugins.h"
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

}  // namespace

GameApplication::GameApplication(std::optional<LocalDate> today) {
    if (today) {
        fixedToday_.emplace(*today);
    }
}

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
    SelectCategoryScene::setQuitHandler([this] { quitRequested_ = true; });
    lumi::Director::getInstance().runWithScene(firstScene());
    return true;
}

lumi::Scene* GameApplication::firstScene() {
    if (!startLevel_) {
        const LocalClock& clock = fixedToday_ ? *fixedToday_ : LocalClock::system();
        return HelloWorld::createScene(clock);
    }
    catalogue_ = std::make_unique<AllLevel>();
    catalogue_->loadData();
    // The command line has checked that the catalogue holds the level.
    auto [category, level] = findLevel(*catalogue_, *startLevel_).value();
    return PlayScene::createScene(category, level);
}

void GameApplication::configureDirector() {
    lumi::Director& director = lumi::Director::getInstance();
    lumi::Size frame = director.view().frameSize();
    Util::setFrameSize(frame.width, frame.height);
    // A browser window resized or a phone turned: the screens made from then
    // on choose their layout for the new frame.
    director.setFrameChangeListener(
        [](lumi::Size changed) { Util::setFrameSize(changed.width, changed.height); });
    director.setClearColor({230, 235, 224, 255});
    director.view().setDesignResolutionSize(640, 1136, lumi::ResolutionPolicy::FixedWidth);
    director.setAnimationInterval(1.0f / 60);
    director.fileUtils().addSearchPath("res");
}

void GameApplication::applicationDidEnterBackground() {
    lumi::Director::getInstance().stopAnimation();
    lumi::AudioPlayer::getInstance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    lumi::Director::getInstance().startAnimation();
    lumi::AudioPlayer::getInstance().resumeBackgroundMusic();
}

}  // namespace lumidrift
