#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "backends/window/MixerAudio.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/backends/TestQuad.h"

namespace lumi {
namespace {

using testing::Image;
using testing::kQuad;
using testing::quad;

constexpr Color4B kClear{230, 235, 224, 255};
constexpr Color4B kRed{220, 20, 30, 255};
constexpr Color4B kBlue{20, 90, 200, 255};

SDL_Window* findWindow(const std::string& title) {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && title == SDL_GetWindowTitle(window)) {
            return window;
        }
    }
    return nullptr;
}

void expectNear(Color4B actual, Color4B expected) {
    // Accelerated renderers round a little differently from the software one.
    EXPECT_NEAR(actual.r, expected.r, 8);
    EXPECT_NEAR(actual.g, expected.g, 8);
    EXPECT_NEAR(actual.b, expected.b, 8);
}

// One window for all cases: X servers are slow to open and close windows.
class BackendsWindowBackend : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { backend_ = createWindowBackend({}).release(); }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }

    void SetUp() override {
        window_ = findWindow("Lumidrift");
        ASSERT_NE(window_, nullptr);
        std::vector<InputEvent> stale;
        backend_->pollInput(stale);
    }

    std::vector<InputEvent> poll() {
        std::vector<InputEvent> events;
        backend_->pollInput(events);
        return events;
    }

    // Draws one frame with a quad and returns its capture (empty: none).
    Image drawFrame(Rect rect, Color4B color, const std::filesystem::path& capture) {
        Renderer& renderer = backend_->renderer();
        renderer.beginFrame(kClear);
        renderer.drawTriangles(nullptr, quad(rect, color), kQuad);
        bool captured = !capture.empty() && renderer.capturePng(capture.string());
        renderer.endFrame();
        return captured ? testing::readPng(capture) : Image{};
    }

    // The X server applies a new size a little later: this waits for its
    // events, a few seconds at most, and fails when the size never comes, so
    // that no test reads the pixels of a window that kept its old size.
    ::testing::AssertionResult resizeWindow(int width, int height) {
        SDL_SetWindowSize(window_, width, height);
        const Uint64 giveUpAt = SDL_GetTicks64() + 5000;
        int nowWidth = 0;
        int nowHeight = 0;
        while (true) {
            poll();
            SDL_GetWindowSize(window_, &nowWidth, &nowHeight);
            if (nowWidth == width && nowHeight == height) {
                return ::testing::AssertionSuccess();
            }
            if (SDL_GetTicks64() >= giveUpAt) {
                return ::testing::AssertionFailure()
                       << "the window stayed " << nowWidth << " x " << nowHeight
                       << " instead of becoming " << width << " x " << height;
            }
            SDL_WaitEventTimeout(nullptr, 50);
        }
    }

    // What the window shows at a window pixel, read back after the frame.
    Color4B windowPixel(int x, int y) {
        SDL_Renderer* renderer = SDL_GetRenderer(window_);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_Rect pixel{x, y, 1, 1};
        Uint8 rgba[4] = {};
        int read = SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ABGR8888, rgba, 4);
        SDL_RenderSetLogicalSize(renderer, 640, 1136);
        EXPECT_EQ(read, 0) << SDL_GetError();
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    static Backend* backend_;
    SDL_Window* window_ = nullptr;
};

Backend* BackendsWindowBackend::backend_ = nullptr;

TEST_F(BackendsWindowBackend, StartsScaledDownWhileTheGameSeesTheWholeFrame) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    EXPECT_LE(height, 1024);
    EXPECT_LT(width, 640);
    EXPECT_NEAR(static_cast<double>(width) / height, 640.0 / 1136, 0.01);
    EXPECT_EQ(backend_->frameSize(), (Size{640, 1136}));
}

TEST_F(BackendsWindowBackend, CapturesTheFrameAtItsFullSize) {
    TempFolder folder;
    testing::writePng(folder.path() / "dot.png", 1, 1, {{20, 90, 200, 255}});
    Renderer& renderer = backend_->renderer();
    std::shared_ptr<Texture> dot = renderer.loadPicture((folder.path() / "dot.png").string());
    ASSERT_NE(dot, nullptr);

    renderer.beginFrame(kClear);
    std::array<Vertex, 4> solid{{{{100, 200}, kRed, {}},
                                 {{300, 200}, kRed, {}},
                                 {{100, 400}, kRed, {}},
                                 {{300, 400}, kRed, {}}}};
    renderer.drawTriangles(nullptr, solid, kQuad);
    std::array<Vertex, 4> textured{{{{400, 800}, {255, 255, 255, 255}, {0, 0}},
                                    {{600, 800}, {255, 255, 255, 255}, {1, 0}},
                                    {{400, 1000}, {255, 255, 255, 255}, {0, 1}},
                                    {{600, 1000}, {255, 255, 255, 255}, {1, 1}}}};
    renderer.drawTriangles(dot.get(), textured, kQuad);
    std::filesystem::path path = folder.path() / "shots" / "window.png";
    ASSERT_TRUE(renderer.capturePng(path.string()));
    renderer.endFrame();

    Image image = testing::readPng(path);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 1136);
    expectNear(image.at(10, 10), kClear);
    expectNear(image.at(630, 1120), kClear);
    expectNear(image.at(200, 300), kRed);
    expectNear(image.at(500, 900), {20, 90, 200, 255});
}

// The recorded frame holds its pictures: a texture dropped after it was
// drawn still shows in that frame's capture.
TEST_F(BackendsWindowBackend, CaptureShowsAPictureFreedAfterItWasDrawn) {
    TempFolder folder;
    testing::writePng(folder.path() / "dot.png", 1, 1, {kBlue});
    Renderer& renderer = backend_->renderer();
    std::shared_ptr<Texture> dot = renderer.loadPicture((folder.path() / "dot.png").string());
    ASSERT_NE(dot, nullptr);
    renderer.beginFrame(kClear);
    renderer.drawTriangles(dot.get(), quad({{100, 100}, {200, 200}}, {255, 255, 255, 255}), kQuad);
    dot.reset();
    ASSERT_TRUE(renderer.capturePng((folder.path() / "freed.png").string()));
    renderer.endFrame();
    expectNear(testing::readPng(folder.path() / "freed.png").at(200, 200), kBlue);
}

// Only frames with a capture go through the frame texture; each capture
// shows its own frame, never one captured earlier.
TEST_F(BackendsWindowBackend, EveryCaptureShowsItsOwnFrame) {
    TempFolder folder;
    Image first = drawFrame({{0, 0}, {320, 568}}, kRed, folder.path() / "first.png");
    drawFrame({{320, 568}, {320, 568}}, kRed, {});
    Image third = drawFrame({{320, 568}, {320, 568}}, kBlue, folder.path() / "third.png");
    ASSERT_EQ(third.width, 640);
    ASSERT_EQ(third.height, 1136);
    expectNear(first.at(100, 100), kRed);
    expectNear(first.at(500, 900), kClear);
    expectNear(third.at(100, 100), kClear);
    expectNear(third.at(500, 900), kBlue);
}

// A window reads a capture back over the frames after it, a strip a frame:
// what those frames draw must not reach it, and a capture asked for while
// one is still being read, or in the very next frame, gets its own frame.
TEST_F(BackendsWindowBackend, ACaptureReadOverLaterFramesShowsOnlyItsOwnFrame) {
    TempFolder folder;
    Renderer& renderer = backend_->renderer();
    auto captureFrame = [&](Color4B color) {
        renderer.beginFrame(kClear);
        renderer.drawTriangles(nullptr, quad({{0, 0}, {640, 1136}}, color), kQuad);
        std::shared_ptr<const FramePicture> picture = renderer.readFrame(std::nullopt);
        renderer.endFrame();
        return picture;
    };
    std::shared_ptr<const FramePicture> red = captureFrame(kRed);
    drawFrame({{0, 0}, {640, 1136}}, kBlue, {});
    std::shared_ptr<const FramePicture> blue = captureFrame(kBlue);
    std::shared_ptr<const FramePicture> clear = captureFrame(kClear);
    drawFrame({{0, 0}, {640, 1136}}, kRed, {});
    drawFrame({{0, 0}, {640, 1136}}, kBlue, {});
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(clear, nullptr);
    renderer.finishReads();
    ASSERT_EQ(red->writePng((folder.path() / "red.png").string()), std::nullopt);
    ASSERT_EQ(blue->writePng((folder.path() / "blue.png").string()), std::nullopt);
    ASSERT_EQ(clear->writePng((folder.path() / "clear.png").string()), std::nullopt);

    Image first = testing::readPng(folder.path() / "red.png");
    Image second = testing::readPng(folder.path() / "blue.png");
    Image third = testing::readPng(folder.path() / "clear.png");
    ASSERT_EQ(first.height, 1136);
    ASSERT_EQ(second.height, 1136);
    ASSERT_EQ(third.height, 1136);
    for (int row : {0, 203, 204, 567, 900, 1135}) {
        SCOPED_TRACE(row);
        expectNear(first.at(320, row), kRed);
        expectNear(second.at(320, row), kBlue);
        expectNear(third.at(320, row), kClear);
    }
}

// Frames without a capture are drawn straight into the window, scaled to it.
TEST_F(BackendsWindowBackend, AFrameWithoutACaptureShowsInTheWindow) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    drawFrame({{0, 0}, {320, 1136}}, kRed, {});
    expectNear(windowPixel(width / 4, height / 2), kRed);
    expectNear(windowPixel(width * 3 / 4, height / 2), kClear);
}

// A busy frame goes into the frame texture a part at a time over the frames
// after it: the capture has every one of its draws, over the clear.
TEST_F(BackendsWindowBackend, ACaptureOfManyDrawsHasThemAll) {
    TempFolder folder;
    Renderer& renderer = backend_->renderer();
    constexpr int kStripes = 100;
    renderer.beginFrame(kClear);
    for (int i = 0; i < kStripes; ++i) {
        float top = static_cast<float>(i * 11);
        renderer.drawTriangles(nullptr, quad({{0, top}, {320, 11}}, i % 2 == 0 ? kRed : kBlue),
                               kQuad);
    }
    std::shared_ptr<const FramePicture> picture = renderer.readFrame(std::nullopt);
    renderer.endFrame();
    for (int frame = 0; frame < 4; ++frame) {
        drawFrame({{0, 0}, {640, 1136}}, kBlue, {});
    }
    ASSERT_NE(picture, nullptr);
    renderer.finishReads();
    ASSERT_EQ(picture->writePng((folder.path() / "stripes.png").string()), std::nullopt);
    Image image = testing::readPng(folder.path() / "stripes.png");
    for (int i = 0; i < kStripes; ++i) {
        SCOPED_TRACE(i);
        expectNear(image.at(160, i * 11 + 5), i % 2 == 0 ? kRed : kBlue);
    }
    expectNear(image.at(480, 568), kClear);
}

// A captured frame is shown like any other, and drawn for its capture only
// after: the capture is of that frame all the same.
TEST_F(BackendsWindowBackend, ACapturedFrameShowsInTheWindowToo) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Renderer& renderer = backend_->renderer();
    renderer.beginFrame(kClear);
    renderer.drawTriangles(nullptr, quad({{0, 0}, {320, 1136}}, kRed), kQuad);
    std::shared_ptr<const FramePicture> picture = renderer.readFrame(std::nullopt);
    renderer.endFrame();
    expectNear(windowPixel(width / 4, height / 2), kRed);
    expectNear(windowPixel(width * 3 / 4, height / 2), kClear);

    ASSERT_NE(picture, nullptr);
    renderer.finishReads();
    TempFolder folder;
    ASSERT_EQ(picture->writePng((folder.path() / "shown.png").string()), std::nullopt);
    Image image = testing::readPng(folder.path() / "shown.png");
    expectNear(image.at(160, 568), kRed);
    expectNear(image.at(480, 568), kClear);
}

// Where the window is wider than the frame's aspect, the bars beside the
// frame stay black rather than taking the frame's clear colour.
TEST_F(BackendsWindowBackend, AWiderWindowShowsTheFrameBetweenBlackBars) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    ASSERT_TRUE(resizeWindow(800, 568));
    // The frame shows 320 x 568 window pixels wide, centred: x 240 to 560.
    // The first frame after a resize may still draw at the old size.
    drawFrame({{0, 0}, {320, 1136}}, kRed, {});
    drawFrame({{0, 0}, {320, 1136}}, kRed, {});
    Color4B bar = windowPixel(100, 284);
    Color4B left = windowPixel(300, 284);
    Color4B right = windowPixel(500, 284);
    EXPECT_TRUE(resizeWindow(width, height));
    expectNear(bar, {0, 0, 0, 255});
    expectNear(left, kRed);
    expectNear(right, kClear);
}

TEST_F(BackendsWindowBackend, MousePositionsArriveInFramePixels) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window_);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = width / 4;
    press.button.y = height * 3 / 4;
    SDL_PushEvent(&press);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);

    std::vector<InputEvent> events = poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::TouchBegan);
    EXPECT_NEAR(events[0].framePosition.x, 160, 3);
    EXPECT_NEAR(events[0].framePosition.y, 852, 3);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::TouchEnded);
}

// A window made wider than the frame's aspect shows bars at the sides; a
// press keeps landing on the frame pixel under the mouse.
TEST_F(BackendsWindowBackend, MousePositionsFollowTheWindowWhenItIsResized) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    ASSERT_TRUE(resizeWindow(800, 568));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window_);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    // The frame shows 320 x 568 window pixels wide, centred: x 240 to 560.
    press.button.x = 400;
    press.button.y = 142;
    SDL_PushEvent(&press);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    release.button.x = 240 + 80;
    release.button.y = 426;
    SDL_PushEvent(&release);

    std::vector<InputEvent> events = poll();
    EXPECT_TRUE(resizeWindow(width, height));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].framePosition.x, 320, 3);
    EXPECT_NEAR(events[0].framePosition.y, 284, 3);
    EXPECT_NEAR(events[1].framePosition.x, 160, 3);
    EXPECT_NEAR(events[1].framePosition.y, 852, 3);
}

TEST_F(BackendsWindowBackend, F11TogglesFullscreenAndIsNotPassedOn) {
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.windowID = SDL_GetWindowID(window_);
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    EXPECT_TRUE(poll().empty());
    EXPECT_NE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    SDL_PushEvent(&f11);
    poll();
    EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // The game still sees its own frame, whatever the window does.
    EXPECT_EQ(backend_->frameSize(), (Size{640, 1136}));
}

// A second of 440 Hz in the folder; "" where sox cannot write MP3.
std::string makeTone(const TempFolder& folder) {
    std::string tone = (folder.path() / "tone.mp3").string();
    bool made =
        std::system(("sox -n -r 44100 -c 1 " + tone + " synth 1 sine 440 2>/dev/null").c_str()) ==
        0;
    return made ? tone : "";
}

constexpr const char* kNoSox = "sox with MP3 support makes the test sound; it is not installed";

TEST_F(BackendsWindowBackend, PlaysMp3EffectsAtTheEffectsVolumeTimesTheGain) {
    TempFolder folder;
    std::string tone = makeTone(folder);
    if (tone.empty()) {
        GTEST_SKIP() << kNoSox;
    }
    AudioDevice& audio = backend_->audio();
    audio.playEffect((folder.path() / "missing.mp3").string(), 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.setEffectsVolume(0.5f);
    audio.playEffect(tone, 1, 0.5f, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    Mix_HaltChannel(-1);
}

// The window closes its sound beside its own shutdown. Each device stops
// playing at the close, takes no effect after it, and leaves SDL's sound as
// it found it, ready to open again.
TEST(BackendsMixerAudio, ClosesOnItsOwnThreadAndOpensAgain) {
    TempFolder folder;
    std::string tone = makeTone(folder);
    if (tone.empty()) {
        GTEST_SKIP() << kNoSox;
    }
    for (int round = 0; round < 2; ++round) {
        MixerAudio audio;
        ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), SDL_INIT_AUDIO);
        audio.playEffect(tone, 1, 0, 1);
        EXPECT_EQ(Mix_Playing(-1), 1);
        audio.beginClose();
        audio.playEffect(tone, 1, 0, 1);
        audio.setMusicVolume(0.5f);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace lumi
