/*
 * Draws through a headless back end, captures each frame to a PNG in a temporary folder and checks
 * single pixels of the picture read back. A fixture test gets its own back end and folder, and a
 * shared helper opens the frame, runs a drawing callback, captures and closes the frame. The
 * derived fixture adds a small picture written to that folder and loaded as a texture. Its tests
 * cover sampling, tinting, damaged files, pictures prepared ahead, and textures released after
 * their back end. The rest check capture paths, frame sizes and independence from the environment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "backends/Backends.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/backends/TestQuad.h"

namespace lumi {
namespace {

using testing::Image;
using testing::kQuad;
using testing::quad;

// The three channels differ, so a capture that mixed up their order would not match.
constexpr Color4B kClear{230, 235, 224, 255};

// Alpha is left out of the comparison.
void expectNear(Color4B actual, Color4B expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class BackendsHeadlessDrawing : public ::testing::Test {
  protected:
    // Draws through the callback on a fresh frame and reads the capture back.
    template <typename Draw>
    Image drawAndCapture(Draw draw, Color4B clear = kClear) {
        Renderer& renderer = backend_->renderer();
        renderer.beginFrame(clear);
        draw(renderer);
        std::filesystem::path path = folder_.path() / "frame.png";
        // The capture comes before endFrame, while the frame is still open. ASSERT_TRUE cannot be
        // used in a function that returns a value, so a failed capture is recorded and the read is
        // still tried.
        EXPECT_TRUE(renderer.capturePng(path.string()));
        renderer.endFrame();
        return testing::readPng(path);
    }

    // A null texture gives a quad filled with the colour alone; with a texture the colour
    // multiplies the picture.
    void drawQuad(Renderer& renderer, const Texture* texture, Rect rect, Color4B color) {
        std::array<Vertex, 4> vertices = quad(rect, color);
        renderer.drawTriangles(texture, vertices, kQuad);
    }

    // Declared before the back end, so it is destroyed after it.
    TempFolder folder_;
    std::unique_ptr<HeadlessBackend> backend_ = createHeadlessBackend({});
};

TEST_F(BackendsHeadlessDrawing, TheCaptureHasTheFrameSizeAndTheClearColour) {
    Image image = drawAndCapture([](Renderer&) {});
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 1136);
    // The four outermost pixels and the centre: in a 640 x 1136 frame the last column is 639 and
    // the last row 1135.
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 1135}, {639, 1135}, {320, 568}}) {
        EXPECT_EQ(image.at(x, y), kClear) << x << "," << y;
    }
    EXPECT_EQ(backend_->frameSize(), (Size{640, 1136}));
}

TEST_F(BackendsHeadlessDrawing, SolidTrianglesFillWithTheirColourAndBlendByAlpha) {
    Image image = drawAndCapture(
        [this](Renderer& renderer) {
            drawQuad(renderer, nullptr, {{100, 100}, {100, 100}}, {200, 30, 40, 255});
            // Blue at alpha 128 over white: red and green keep 255 * (1 - 128/255) = 127, while
            // blue stays 255.
            drawQuad(renderer, nullptr, {{300, 100}, {100, 100}}, {0, 0, 255, 128});
        },
        {255, 255, 255, 255});
    EXPECT_EQ(image.at(150, 150), (Color4B{200, 30, 40, 255}));
    // The quad spans x from 100 to 200, so 99 is the last column before it and 201 lies just past
    // its right edge.
    EXPECT_EQ(image.at(99, 150), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(image.at(201, 150), (Color4B{255, 255, 255, 255}));
    // SDL's blending rounds down by up to two steps.
    expectNear(image.at(350, 150), {127, 127, 255, 255}, 2);
}

TEST_F(BackendsHeadlessDrawing, VerticesWithoutIndicesAreOneTriangleEach) {
    Image image = drawAndCapture([](Renderer& renderer) {
        std::array<Vertex, 3> triangle{{{{0, 0}, {0, 0, 0, 255}, {}},
                                        {{200, 0}, {0, 0, 0, 255}, {}},
                                        {{0, 200}, {0, 0, 0, 255}, {}}}};
        // With an empty index list the vertices are taken in order, three to a triangle.
        renderer.drawTriangles(nullptr, triangle, {});
    });
    // The long side runs along x + y = 200. The point (20, 20) sums to 40 and is inside; (180,
    // 180) sums to 360 and is outside, though within the triangle's bounding box.
    EXPECT_EQ(image.at(20, 20), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(image.at(180, 180), kClear);
}

// A picture of four coloured corners spread over a 200 x 200 quad, its top
// row at the top of the frame. The corners are 2 x 2 texels, since SDL's
// software renderer samples a picture 2 texels wide by its first texel only.
class BackendsHeadlessTextures : public BackendsHeadlessDrawing {
  protected:
    void SetUp() override {
        BackendsHeadlessDrawing::SetUp();
        std::filesystem::path path = folder_.path() / "corners.png";
        std::vector<Color4B> texels;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                texels.push_back(y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kSeeThrough));
            }
        }
        testing::writePng(path, 4, 4, texels);
        picture_ = backend_->renderer().loadPicture(path.string());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the picture
        // without checking it again.
        ASSERT_NE(picture_, nullptr);
    }

    static constexpr Color4B kRed{255, 0, 0, 255};
    static constexpr Color4B kGreen{0, 255, 0, 255};
    static constexpr Color4B kBlue{0, 0, 255, 255};
    // White under zero alpha: were the alpha ignored, this corner would show white, which is not
    // the clear colour.
    static constexpr Color4B kSeeThrough{255, 255, 255, 0};
    std::shared_ptr<Texture> picture_;
};

TEST_F(BackendsHeadlessTextures, APictureKeepsItsSizeAndOrientation) {
    EXPECT_EQ(picture_->pixelWidth(), 4);
    EXPECT_EQ(picture_->pixelHeight(), 4);
    Image image = drawAndCapture([this](Renderer& renderer) {
        drawQuad(renderer, picture_.get(), {{0, 0}, {200, 200}}, {255, 255, 255, 255});
    });
    // Each texel covers 50 pixels, so 40 falls in the first and 160 in the last, well away from
    // the seam at 100 where neighbours may blend.
    EXPECT_EQ(image.at(40, 40), kRed);
    EXPECT_EQ(image.at(160, 40), kGreen);
    EXPECT_EQ(image.at(40, 160), kBlue);
    EXPECT_EQ(image.at(160, 160), kClear);
}

TEST_F(BackendsHeadlessTextures, TheVertexColourTintsAndFadesThePicture) {
    Image image = drawAndCapture(
        [this](Renderer& renderer) {
            drawQuad(renderer, picture_.get(), {{0, 0}, {200, 200}}, {255, 255, 0, 255});
            drawQuad(renderer, picture_.get(), {{300, 0}, {200, 200}}, {255, 255, 255, 128});
        },
        {0, 0, 0, 255});
    // The yellow tint multiplies each channel: red passes unchanged, and blue times zero turns
    // black.
    EXPECT_EQ(image.at(40, 40), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(image.at(40, 160), (Color4B{0, 0, 0, 255}));
    // x = 340 is 40 pixels into the second quad, its red corner: 255 * 128/255 = 128 over black.
    expectNear(image.at(340, 40), {128, 0, 0, 255}, 1);
}

TEST_F(BackendsHeadlessTextures, MissingAndDamagedPicturesLoadAsNull) {
    std::filesystem::path damaged = folder_.path() / "damaged.png";
    std::filesystem::copy_file(folder_.path() / "corners.png", damaged);
    std::filesystem::resize_file(damaged, 20);
    EXPECT_EQ(backend_->renderer().loadPicture((folder_.path() / "missing.png").string()), nullptr);
    EXPECT_EQ(backend_->renderer().loadPicture(damaged.string()), nullptr);
}

// A picture prepared first is decoded beside the caller and uploaded when
// first drawn; it draws as one loaded at once.
TEST_F(BackendsHeadlessTextures, APreparedPictureHasTheSizeAndPixelsOfOneLoadedAtOnce) {
    std::string path = (folder_.path() / "corners.png").string();
    backend_->renderer().preparePicture(path);
    std::shared_ptr<Texture> prepared = backend_->renderer().loadPicture(path);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->pixelWidth(), 4);
    EXPECT_EQ(prepared->pixelHeight(), 4);
    Image image = drawAndCapture([&](Renderer& renderer) {
        drawQuad(renderer, picture_.get(), {{0, 0}, {200, 200}}, {255, 255, 255, 255});
        drawQuad(renderer, prepared.get(), {{300, 0}, {200, 200}}, {255, 255, 255, 255});
    });
    // The reference picture was loaded in SetUp without preparing. The point (100, 100) is where
    // the four corners meet, so any blending there must match too.
    for (auto [x, y] : {std::pair{40, 40}, {160, 40}, {40, 160}, {160, 160}, {100, 100}}) {
        EXPECT_EQ(image.at(x + 300, y), image.at(x, y)) << x << "," << y;
    }
}

// The size comes from the file's header: a file cut short after it keeps
// that size and draws nothing, while one without a whole header loads as
// null, as it does unprepared.
TEST_F(BackendsHeadlessTextures, APreparedPictureDamagedAfterItsHeaderDrawsNothing) {
    Renderer& renderer = backend_->renderer();
    // Cuts a copy, so corners.png itself stays whole.
    auto damaged = [this](const char* name, std::uintmax_t bytes) {
        std::filesystem::path path = folder_.path() / name;
        std::filesystem::copy_file(folder_.path() / "corners.png", path);
        std::filesystem::resize_file(path, bytes);
        return path.string();
    };
    // A PNG's signature and header chunk take 33 bytes: 20 ends inside them, while 60 keeps the
    // size readable but not all of the pixel data.
    std::string headerless = damaged("headerless.png", 20);
    std::string cut = damaged("cut.png", 60);
    std::string missing = (folder_.path() / "missing.png").string();
    for (const std::string& path : {headerless, cut, missing}) {
        renderer.preparePicture(path);
    }
    EXPECT_EQ(renderer.loadPicture(headerless), nullptr);
    EXPECT_EQ(renderer.loadPicture(missing), nullptr);
    std::shared_ptr<Texture> picture = renderer.loadPicture(cut);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelWidth(), 4);
    Image image = drawAndCapture([&](Renderer& r) {
        drawQuad(r, picture.get(), {{0, 0}, {200, 200}}, {255, 255, 255, 255});
    });
    // A whole picture would show red here.
    EXPECT_EQ(image.at(40, 40), kClear);
}

// One never drawn still holds its decode when its back end goes.
TEST_F(BackendsHeadlessTextures, APreparedPictureNeverDrawnMayOutliveItsBackEnd) {
    std::string path = (folder_.path() / "corners.png").string();
    backend_->renderer().preparePicture(path);
    // This drops SetUp's texture, so the last reset releases the prepared one, after its back end
    // is gone.
    picture_ = backend_->renderer().loadPicture(path);
    backend_.reset();
    picture_.reset();
}

TEST_F(BackendsHeadlessTextures, APictureMayOutliveItsBackEnd) {
    backend_.reset();
    // Released after SDL freed it with the renderer: must not free it again.
    picture_.reset();
    // A new back end must still start and draw after the late release.
    backend_ = createHeadlessBackend({});
    Image image = drawAndCapture([this](Renderer& renderer) {
        drawQuad(renderer, nullptr, {{0, 0}, {10, 10}}, {1, 2, 3, 255});
    });
    EXPECT_EQ(image.at(5, 5), (Color4B{1, 2, 3, 255}));
}

TEST_F(BackendsHeadlessDrawing, CapturesMakeTheFoldersOnTheirPath) {
    backend_->renderer().beginFrame(kClear);
    std::filesystem::path nested = folder_.path() / "a" / "b" / "shot.png";
    EXPECT_TRUE(backend_->renderer().capturePng(nested.string()));
    // Read before endFrame: the file is complete once capturePng returns.
    EXPECT_EQ(testing::readPng(nested).width, 640);
    backend_->renderer().endFrame();
}

TEST_F(BackendsHeadlessDrawing, ACaptureThatCannotBeWrittenReportsFailure) {
    testing::writePng(folder_.path() / "file.png", 1, 1, {kClear});
    backend_->renderer().beginFrame(kClear);
    // A regular file stands where the path needs a folder, so none can be made there.
    EXPECT_FALSE(
        backend_->renderer().capturePng((folder_.path() / "file.png" / "shot.png").string()));
    // The path names an existing folder, which cannot be written as a file.
    EXPECT_FALSE(backend_->renderer().capturePng(folder_.path().string()));
    backend_->renderer().endFrame();
}

TEST_F(BackendsHeadlessDrawing, OtherFrameSizesAreHonoured) {
    // The helper looks up backend_ at each call, so it captures from this replacement.
    backend_ = createHeadlessBackend({{768, 1024}});
    EXPECT_EQ(backend_->frameSize(), (Size{768, 1024}));
    Image image = drawAndCapture([](Renderer&) {});
    EXPECT_EQ(image.width, 768);
    EXPECT_EQ(image.height, 1024);
}

TEST(BackendsHeadless, AnEmptyFrameIsRefused) {
    // One zero side is enough, even with the other at 100.
    EXPECT_THROW(createHeadlessBackend({{0, 100}}), std::runtime_error);
}

TEST(BackendsHeadless, NeedsNoDisplayOrSoundDriver) {
    // The back end picks nothing from the environment, so a display or sound
    // driver that does not exist changes nothing.
    setenv("SDL_VIDEODRIVER", "nonexistent", 1);
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    backend->renderer().beginFrame(kClear);
    backend->audio().playEffect("audio/tap.mp3", 1, 0, 1);
    backend->renderer().endFrame();
    // The effect is recorded as a call, so it can be counted with no sound device.
    EXPECT_EQ(backend->recordedSounds().size(), 1u);
    // The environment belongs to the whole process, so the names are removed before later tests
    // run in it.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace lumi
