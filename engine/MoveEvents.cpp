/*
 * Maps each sound and popup to fixed text; the views point at string literals, so they stay valid
 * for the whole run.
 */
#include "engine/MoveEvents.h"

namespace lumidrift {

std::string_view soundStem(Sound sound) {
    switch (sound) {
        case Sound::Move:
            return "move";
        case Sound::Undo:
            return "undo";
        case Sound::Key:
            return "key";
        case Sound::Win:
            break;
    }
    return "win";
}

std::string_view popupText(Popup popup) {
    if (popup == Popup::SwipeUndoHint) {
        return "You can disable swipe backward to undo in setting menu";
    }
    return "You can't undo anymore. Add more Undo ?";
}

}  // namespace lumidrift
