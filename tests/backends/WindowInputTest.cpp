/*
 * Feeds hand-built SDL events to a WindowInput and checks the InputEvents it appends and the
 * window request it returns. Small builders make the events, feed() runs a list of them through
 * the fixture's one input_, and kinds() reduces the result to its sequence of kinds. The input_
 * keeps its state for the length of a test, so an earlier press decides what a later move means
 * and the order within a list matters. The parameterised suite at the end checks, key by key,
 * which names reach the game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "backends/window/WindowInput.h"

namespace lumi {
namespace {

using Kind = InputEvent::Kind;
using Request = WindowInput::WindowRequest;

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The mask of held buttons is not set, so in these tests a drag is told from a plain move only by
// the press fed before it.
SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

class BackendsWindowInput : public ::testing::Test {
  protected:
    std::vector<InputEvent> feed(const std::vector<SDL_Event>& sdlEvents) {
        std::vector<InputEvent> events;
        for (const SDL_Event& event : sdlEvents) {
            // A window request counts as a failure here, so an event that should return one has to
            // go to translate() directly, as the F11 test does.
            EXPECT_EQ(input_.translate(event, events), Request::None);
        }
        return events;
    }

    static std::vector<Kind> kinds(const std::vector<InputEvent>& events) {
        std::vector<Kind> result;
        for (const InputEvent& event : events) {
            result.push_back(event.kind);
        }
        return result;
    }

    WindowInput input_;
};

TEST_F(BackendsWindowInput, TheLeftButtonIsTheFinger) {
    // The moves before the press and after the release yield nothing, so five SDL events make
    // three touches.
    std::vector<InputEvent> events =
        feed({motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(30, 40),
              button(SDL_MOUSEBUTTONUP, 50, 60), motion(70, 80)});
    ASSERT_EQ(kinds(events), (std::vector{Kind::TouchBegan, Kind::TouchMoved, Kind::TouchEnded}));
    EXPECT_EQ(events[0].framePosition, (Vec2{10, 20}));
    EXPECT_EQ(events[1].framePosition, (Vec2{30, 40}));
    EXPECT_EQ(events[2].framePosition, (Vec2{50, 60}));
}

TEST_F(BackendsWindowInput, OtherButtonsAreNoFinger) {
    std::vector<InputEvent> events =
        feed({button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), motion(30, 40),
              button(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(events.empty());
}

TEST_F(BackendsWindowInput, LosingTheWindowMidDragCancelsTheTouch) {
    // A focus event has no position, so the cancelled touch reports the last move, 30, 40. The
    // release at 50, 60 then finds no touch to end and adds nothing.
    std::vector<InputEvent> events =
        feed({button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(30, 40),
              window(SDL_WINDOWEVENT_FOCUS_LOST), button(SDL_MOUSEBUTTONUP, 50, 60)});
    ASSERT_EQ(kinds(events),
              (std::vector{Kind::TouchBegan, Kind::TouchMoved, Kind::TouchCancelled}));
    EXPECT_EQ(events[2].framePosition, (Vec2{30, 40}));
}

TEST_F(BackendsWindowInput, MinimisingSendsTheGameToTheBackgroundOnce) {
    // Minimising and the platform's own event report the same change, as do the two events on the
    // way back. Each pair must give one InputEvent, and the open touch must be cancelled before
    // Background is sent.
    std::vector<InputEvent> events =
        feed({button(SDL_MOUSEBUTTONDOWN, 10, 20), window(SDL_WINDOWEVENT_MINIMIZED),
              plain(SDL_APP_WILLENTERBACKGROUND), window(SDL_WINDOWEVENT_RESTORED),
              plain(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_EQ(kinds(events), (std::vector{Kind::TouchBegan, Kind::TouchCancelled, Kind::Background,
                                          Kind::Foreground}));
}

TEST_F(BackendsWindowInput, RestoringAMaximisedWindowIsNoForeground) {
    // SDL also sends RESTORED when a window leaves the maximised state, so the event alone does
    // not mean a return from the background.
    EXPECT_TRUE(
        feed({window(SDL_WINDOWEVENT_MAXIMIZED), window(SDL_WINDOWEVENT_RESTORED)}).empty());
}

TEST_F(BackendsWindowInput, ThePlatformsOwnBackgroundEventsCountToo) {
    EXPECT_EQ(kinds(feed({plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)})),
              (std::vector{Kind::Background, Kind::Foreground}));
}

TEST_F(BackendsWindowInput, ClosingTheWindowQuits) {
    EXPECT_EQ(kinds(feed({plain(SDL_QUIT)})), (std::vector{Kind::Quit}));
}

TEST_F(BackendsWindowInput, F11IsTheWindowsOwnKey) {
    std::vector<InputEvent> events;
    EXPECT_EQ(input_.translate(key(SDLK_F11), events), Request::ToggleFullscreen);
    // A held F11 sends repeats; if they counted, the window would keep switching in and out of
    // fullscreen.
    EXPECT_EQ(input_.translate(key(SDLK_F11, 1), events), Request::None);
    EXPECT_TRUE(events.empty());
}

TEST_F(BackendsWindowInput, AHeldKeyIsPressedOnce) {
    EXPECT_EQ(feed({key(SDLK_LEFT), key(SDLK_LEFT, 1), key(SDLK_LEFT, 1)}).size(), 1u);
}

struct KeyCase {
    SDL_Keycode sym;
    const char* name;  // null: the game does not hear it
};

// GoogleTest allows no spaces or punctuation in these names, so they are dropped from SDL's key
// name. The index keeps names apart even when nothing is left of the key's own: "Keypad Enter" at
// index 6 becomes KeypadEnter_6.
std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& tested) {
    std::string name = SDL_GetKeyName(tested.param.sym);
    // The cast is needed because isalnum is undefined for the negative values a plain char can
    // hold.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name + "_" + std::to_string(tested.index);
}

class BackendsWindowKeys : public BackendsWindowInput,
                           public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BackendsWindowKeys, PassOnUnderTheirNames) {
    std::vector<InputEvent> events = feed({key(GetParam().sym)});
    // Returning here keeps the null name out of the comparison below.
    if (GetParam().name == nullptr) {
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Key);
    EXPECT_EQ(events[0].key, GetParam().name);
}

// Return and the keypad's Enter share one name, so the game cannot tell them apart. The last three
// keys must yield no event.
INSTANTIATE_TEST_SUITE_P(
    Keys, BackendsWindowKeys,
    ::testing::Values(KeyCase{SDLK_LEFT, "left"}, KeyCase{SDLK_RIGHT, "right"},
                      KeyCase{SDLK_UP, "up"}, KeyCase{SDLK_DOWN, "down"},
                      KeyCase{SDLK_SPACE, "space"}, KeyCase{SDLK_RETURN, "return"},
                      KeyCase{SDLK_KP_ENTER, "return"}, KeyCase{SDLK_ESCAPE, "escape"},
                      KeyCase{SDLK_BACKSPACE, "backspace"}, KeyCase{SDLK_a, "a"},
                      KeyCase{SDLK_z, "z"}, KeyCase{SDLK_0, "0"}, KeyCase{SDLK_9, "9"},
                      KeyCase{SDLK_F1, nullptr}, KeyCase{SDLK_LSHIFT, nullptr},
                      KeyCase{SDLK_TAB, nullptr}),
    keyCaseName);

}  // namespace
}  // namespace lumi
