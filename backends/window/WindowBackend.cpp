#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "backends/Backends.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlLibraries.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/window/FramePacer.h"
#include "backends/window/MixerAudio.h"
#include "backends/window/WindowFit.h"
#include "backends/window/WindowFullscreen.h"
#include "backends/window/WindowInput.h"

namespace lumi {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("cannot open the window: " + what + ": " + SDL_GetError());
}

const char* const noDisplay =
    "cannot open the window: no display (set DISPLAY, or run with --headless)";

// Keeps the video subsystem started for as long as the window needs it.
class VideoSubsystem {
  public:
    VideoSubsystem() {
        // Without a display to name, SDL would probe for one noisily and then
        // fall back to drawing nowhere.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("SDL_VIDEODRIVER")) {
            throw std::runtime_error(noDisplay);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fail("no display");
        }
        // A window nobody sees would look like a game that hangs.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(noDisplay);
        }
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

PixelSize framePixels(Size frame) {
    PixelSize pixels{static_cast<int>(std::lround(frame.width)),
                     static_cast<int>(std::lround(frame.height))};
    if (pixels.width < 1 || pixels.height < 1) {
        throw std::runtime_error("the frame must be at least 1 x 1 pixels");
    }
    return pixels;
}

// A phone-shaped frame is taller than most desktop screens: the window
// starts scaled down to fit above the task bars.
PixelSize startingWindowSize(PixelSize frame) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return frame;
    }
    return fitWindow(frame, {usable.w, usable.h});
}

// The window manager tells the size of its title bar and frame a little
// after the window shows: the window then fits them into the usable area
// too. False until it has (without a window manager, for good).
bool fitBordersIntoUsableArea(SDL_Window& window, PixelSize frame) {
    WindowBorders borders = windowBorders(window);
    if (!framed(borders)) {
        return false;
    }
    int display = SDL_GetWindowDisplayIndex(&window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return true;
    }
    PixelRect place = placeWindow(frame, {usable.x, usable.y, usable.w, usable.h}, borders);
    SDL_SetWindowSize(&window, place.width, place.height);
    SDL_SetWindowPosition(&window, place.x, place.y);
    return true;
}

WindowPtr makeWindow(const std::string& title, PixelSize frame) {
    PixelSize size = startingWindowSize(frame);
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, SDL_WINDOW_RESIZABLE));
    if (window == nullptr) {
        fail("no window");
    }
    return window;
}

// The game paces its own frames, so vsync stays off; a machine without
// accelerated drawing still gets a window through SDL's software renderer.
std::shared_ptr<SDL_Renderer> makeRenderer(SDL_Window& window, PixelSize frame) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        fail("no renderer");
    }
    // The logical size scales the frame into the window with bars where the
    // aspects differ, and maps mouse positions back into frame pixels.
    SDL_RenderSetLogicalSize(renderer, frame.width, frame.height);
    return shareRenderer(renderer);
}

class SdlWindowBackend final : public Backend {
  public:
    explicit SdlWindowBackend(const BackendOptions& options)
        : frame_(framePixels(options.frame)),
          window_(makeWindow(options.title, frame_)),
          renderer_(makeRenderer(*window_, frame_), frame_.width, frame_.height,
                    SdlRenderer::Target::Window),
          pacer_(SDL_GetPerformanceFrequency()) {
        audio_.emplace();
    }

    ~SdlWindowBackend() override { audio_->beginClose(); }
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    Size frameSize() const override {
        return {static_cast<float>(frame_.width), static_cast<float>(frame_.height)};
    }
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return *audio_; }

    void pollInput(std::vector<InputEvent>& events) override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (input_.translate(event, events) == WindowInput::WindowRequest::ToggleFullscreen) {
                fullscreen_.toggle(*window_);
            }
        }
        if (!framed_ && !fullscreen_.active()) {
            framed_ = fitBordersIntoUsableArea(*window_, frame_);
        }
    }

    // The sound's close sleeps out a few of its buffers: begun here, it is
    // over by the time the last frame is drawn and the window closed.
    void lastFrameBegins() override { audio_->beginClose(); }

    void waitForNextFrame(double intervalSeconds) override {
        std::uint64_t ticks = pacer_.ticksToWait(SDL_GetPerformanceCounter(), intervalSeconds);
        double seconds =
            static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

  private:
    SdlLibraries libraries_;
    // Made once the window is open, and closing while the window and the
    // video shut down: it is held here so that it is finished last.
    std::optional<MixerAudio> audio_;
    VideoSubsystem video_;
    PixelSize frame_;
    WindowPtr window_;
    SdlRenderer renderer_;
    WindowInput input_;
    FramePacer pacer_;
    WindowFullscreen fullscreen_;
    bool framed_ = false;
};

}  // namespace

std::unique_ptr<Backend> createWindowBackend(const BackendOptions& options) {
    return std::make_unique<SdlWindowBackend>(options);
}

}  // namespace lumi
