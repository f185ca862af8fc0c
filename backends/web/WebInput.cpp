/*
 * Turns the browser's mouse, touch, key and visibility callbacks into queued InputEvents. The
 * constructor registers the callbacks with this as their data pointer; each handler gets the
 * object back through input() and calls touch, key or visibility, which push onto one queue in
 * order of arrival. drainInto then hands events from that queue to the game at the current pixel
 * ratio. The drag state lives in mouseHeld and finger between callbacks, and a handler's return
 * value tells the browser whether to drop its own default action.
 */
#include "backends/web/WebInput.h"

#include <emscripten/html5.h>

#include <cctype>
#include <map>
#include <utility>

namespace lumi {

namespace {

using Kind = InputEvent::Kind;

WebInput& input(void* data) {
    return *static_cast<WebInput*>(data);
}

// A drag runs from a press of button 0 to its release: moves while mouseHeld is false queue
// nothing, and the release of another button leaves the drag going.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    WebInput& in = input(data);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        in.mouseHeld = true;
        in.touch(Kind::TouchBegan, event->targetX, event->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && in.mouseHeld) {
        in.touch(Kind::TouchMoved, event->targetX, event->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && in.mouseHeld && event->button == 0) {
        in.mouseHeld = false;
        in.touch(Kind::TouchEnded, event->targetX, event->targetY);
    }
    return EM_TRUE;
}

Kind touchKind(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return Kind::TouchBegan;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return Kind::TouchMoved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return Kind::TouchEnded;
        default:
            return Kind::TouchCancelled;
    }
}

// An event can also list touches that did not change, so those are passed over. finger holds the
// identifier being followed, or -1 for none: while 5 is followed, a begin from 6 is skipped, and
// so are its moves even after 5 lifts; the next new touch is taken instead.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebInput& in = input(data);
    Kind kind = touchKind(type);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        if (kind == Kind::TouchBegan && in.finger < 0) {
            in.finger = point.identifier;
        }
        if (point.identifier != in.finger) {
            continue;
        }
        in.touch(kind, point.targetX, point.targetY);
        if (kind == Kind::TouchEnded || kind == Kind::TouchCancelled) {
            in.finger = -1;
        }
    }
    return EM_TRUE;
}

// The names the game knows, from the browser's KeyboardEvent.key.
std::string keyName(const char* key) {
    static const std::map<std::string, std::string> named = {
        {"ArrowLeft", "left"}, {"ArrowRight", "right"},
        {"ArrowUp", "up"},     {"ArrowDown", "down"},
        {" ", "space"},        {"Enter", "return"},
        {"Escape", "escape"},  {"Backspace", "backspace"}};
    if (auto found = named.find(key); found != named.end()) {
        return found->second;
    }
    std::string text = key;
    // One byte only: "A" gives "a" and "7" stays as it is, while "F1" and letters outside ASCII,
    // which take several bytes in UTF-8, get no name.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))));
    }
    return {};
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    if (event->ctrlKey || event->altKey || event->metaKey) {
        return EM_FALSE;  // the browser's own shortcuts
    }
    std::string name = keyName(event->key);
    // A key without a name queues nothing and keeps its default action in the browser.
    if (name.empty()) {
        return EM_FALSE;
    }
    input(data).key(std::move(name));
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    input(data).visibility(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(std::string canvas, double cssToFrame)
    : canvas_(std::move(canvas)), cssToFrame_(cssToFrame) {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    // Moves and releases outside the canvas still end the drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

// The callbacks hold a bare pointer to this object, so they must be gone before it is. The call
// removes every listener set through Emscripten's HTML5 API, not only those registered here.
WebInput::~WebInput() {
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::drainInto(std::vector<InputEvent>& events) {
    queue_.drainInto(events, cssToFrame_);
}

void WebInput::touch(InputEvent::Kind kind, double cssX, double cssY) {
    // In CSS pixels until drained.
    queue_.push({kind, {static_cast<float>(cssX), static_cast<float>(cssY)}, {}});
}

void WebInput::key(std::string name) {
    queue_.push({InputEvent::Kind::Key, {}, std::move(name)});
}

void WebInput::visibility(bool hidden) {
    queue_.push({hidden ? InputEvent::Kind::Background : InputEvent::Kind::Foreground, {}, {}});
}

}  // namespace lumi
