/*
 * Opens the title, category and level-list screens: each method gets a scene from its screen's
 * createScene and passes it to one fade helper, which replaces the running scene, so going back
 * means opening a screen again.
 */
#include "app/ScreenNavigator.h"
#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"

namespace lumidrift {

namespace {

void fadeTo(lumi::Scene* scene) {
    lumi::Director::getInstance().replaceScene(lumi::TransitionFade::create(0.5f, scene));
}

}  // namespace

void ScreenNavigator::openMainMenu() {
    fadeTo(HelloWorld::createScene(clock_));
}

void ScreenNavigator::openCategories() {
    fadeTo(SelectCategoryScene::createScene());
}

void ScreenNavigator::openLevels(Category* category) {
    fadeTo(SelectLevelScene::createScene(category));
}

}  // namespace lumidrift
