// The play screen's side of the navigation between screens.

#include "app/ScreenNavigator.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "play/PlayScene.h"

namespace lumidrift {

void ScreenNavigator::openLevel(Category* category, Level* level) {
    lumi::Director::getInstance().replaceScene(
        lumi::TransitionFade::create(0.5f, PlayScene::createScene(category, level)));
}

}  // namespace lumidrift
