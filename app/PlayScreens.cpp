#include "app/ScreenNavigator.h"
#include "platform/services/Log.h"

namespace lumidrift {

// Stands in until the play screen joins the program: the level screen stays.
void ScreenNavigator::openLevel(Category*, Level*) {
    lumi::log("navigation: the play screen is not part of this build yet");
}

}  // namespace lumidrift
