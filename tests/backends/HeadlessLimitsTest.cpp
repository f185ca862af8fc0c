#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "backends/Backends.h"
#include "backends/sdl/SdlTexture.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"

namespace lumi {
namespace {

using testing::Image;

constexpr Color4B kClear{230, 235, 224, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kSeeThrough{255, 255, 255, 0};
constexpr std::array<int, 6> kQuad{0, 1, 2, 2, 1, 3};
// The quarters of the test picture as the frame shows it upright.
constexpr std::array<Color4B, 4> kUpright{kRed, kGreen, kBlue, kClear};

// The peak memory of this process so far, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A quad of a texture's whole picture; from and to are its top-left and
// bottom-right corners, swapped on an axis to mirror the picture.
std::array<Vertex, 4> quad(Vec2 from, Vec2 to, Color4B color = kWhite) {
    return {{{{from.x, from.y}, color, {0, 0}},
             {{to.x, from.y}, color, {1, 0}},
             {{from.x, to.y}, color, {0, 1}},
             {{to.x, to.y}, color, {1, 1}}}};
}

// The corners of a quad around a centre, turned by an angle in degrees.
std::array<Vertex, 4> turnedQuad(Vec2 centre, float half, float degrees) {
    float radians = degrees * 3.14159265f / 180;
    float c = std::cos(radians);
    float s = std::sin(radians);
    auto at = [&](float x, float y) {
        return Vec2{centre.x + c * x - s * y, centre.y + s * x + c * y};
    };
    return {{{at(-half, -half), kWhite, {0, 0}},
             {at(half, -half), kWhite, {1, 0}},
             {at(-half, half), kWhite, {0, 1}},
             {at(half, half), kWhite, {1, 1}}}};
}

// Each test checks that drawing took no memory to speak of. ThreadSanitizer's
// shadow memory grows with what is touched, so there the figure says nothing
// of ours and is not checked.
class BackendsHeadlessLimits : public ::testing::Test {
  protected:
    void SetUp() override { peakBefore_ = peakKilobytes(); }

    void TearDown() override {
#ifndef __SANITIZE_THREAD__
        EXPECT_LT(peakKilobytes() - peakBefore_, 200 * 1024);
#endif
    }

    template <typename Draw>
    Image drawAndCapture(Draw draw) {
        Renderer& renderer = backend_->renderer();
        renderer.beginFrame(kClear);
        draw(renderer);
        std::filesystem::path path = folder_.path() / "frame.png";
        EXPECT_TRUE(renderer.capturePng(path.string()));
        renderer.endFrame();
        return testing::readPng(path);
    }

    Image drawQuad(const Texture* texture, std::span<const Vertex> vertices) {
        return drawAndCapture(
            [&](Renderer& renderer) { renderer.drawTriangles(texture, vertices, kQuad); });
    }

    TempFolder folder_;
    std::unique_ptr<HeadlessBackend> backend_ = createHeadlessBackend({});
    long peakBefore_ = 0;
};

// Quads far larger than the frame, as a picture or text at an extreme size or
// scale would ask for, drawn on the software renderer. Unclipped, SDL would
// scale such quads through buffers of their whole size (gigabytes), or crash.
class BackendsHeadlessClip : public BackendsHeadlessLimits {
  protected:
    // A picture of four quarters, red, green / blue, see-through, each
    // quarter `quarter` texels square.
    std::shared_ptr<Texture> quarters(int quarter) {
        int side = 2 * quarter;
        std::vector<Color4B> texels;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                bool left = x < quarter;
                texels.push_back(y < quarter ? (left ? kRed : kGreen)
                                             : (left ? kBlue : kSeeThrough));
            }
        }
        std::filesystem::path path = folder_.path() / "quarters.png";
        testing::writePng(path, side, side, texels);
        return backend_->renderer().loadPicture(path.string());
    }

    // The colours at the top left, top right, bottom left and bottom right of
    // a point of the frame, `away` pixels from it.
    static void expectAround(const Image& image, int x, int y, int away,
                             std::array<Color4B, 4> expected) {
        EXPECT_EQ(image.at(x - away, y - away), expected[0]);
        EXPECT_EQ(image.at(x + away, y - away), expected[1]);
        EXPECT_EQ(image.at(x - away, y + away), expected[2]);
        EXPECT_EQ(image.at(x + away, y + away), expected[3]);
    }
};

TEST_F(BackendsHeadlessClip, AHugeSolidQuadFillsOnlyTheFrame) {
    Image image = drawQuad(nullptr, quad({-15000, -15000}, {15000, 500}, kBlue));
    EXPECT_EQ(image.at(0, 0), kBlue);
    EXPECT_EQ(image.at(639, 499), kBlue);
    EXPECT_EQ(image.at(639, 501), kClear);
}

struct PictureCase {
    const char* name;
    int quarter;    // texels on a side of each quarter of the picture
    float half;     // half the quad's side, around (300, 600)
    bool mirrored;  // left and right swapped
    int away;       // how far from the centre the quarters are checked
    std::array<Color4B, 4> expected;
};

class BackendsHeadlessClipPictures : public BackendsHeadlessClip,
                                     public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BackendsHeadlessClipPictures, ShowTheirVisiblePartInPlace) {
    const PictureCase& c = GetParam();
    std::shared_ptr<Texture> picture = quarters(c.quarter);
    ASSERT_NE(picture, nullptr);
    float left = c.mirrored ? 300 + c.half : 300 - c.half;
    float right = c.mirrored ? 300 - c.half : 300 + c.half;
    Image image = drawQuad(picture.get(), quad({left, 600 - c.half}, {right, 600 + c.half}));
    expectAround(image, 300, 600, c.away, c.expected);
    // Up to the last column and row of the frame.
    EXPECT_EQ(image.at(0, 0), c.expected[0]);
    EXPECT_EQ(image.at(639, 0), c.expected[1]);
    EXPECT_EQ(image.at(0, 1135), c.expected[2]);
    EXPECT_EQ(image.at(639, 1135), c.expected[3]);
}

INSTANTIATE_TEST_SUITE_P(Table, BackendsHeadlessClipPictures,
                         ::testing::Values(
                             // 30,000 pixels over four texels: each texel is larger than the frame.
                             PictureCase{"TexelsLargerThanTheFrame", 2, 15000, false, 3, kUpright},
                             // 6,400 pixels over 128 texels: the cut falls on whole texels, and the
                             // picture does not shift by the part of a texel it leaves out. A texel
                             // is 50 pixels wide; filtering blends only within one of the edge.
                             PictureCase{"CutOnWholeTexels", 64, 3200, false, 30, kUpright},
                             PictureCase{
                                 "Mirrored", 2, 15000, true, 3, {kGreen, kRed, kClear, kBlue}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Cut triangles keep their place to within a texel (here 23 pixels): SDL's
// software renderer reads their texture coordinates in whole texels.
TEST_F(BackendsHeadlessClip, ATurnedHugePictureShowsItsVisiblePart) {
    std::shared_ptr<Texture> picture = quarters(64);
    ASSERT_NE(picture, nullptr);
    Image image = drawQuad(picture.get(), turnedQuad({320, 568}, 1500, 90));
    // A quarter turn clockwise on screen takes the red quarter to the top right.
    expectAround(image, 320, 568, 60, {kBlue, kRed, kClear, kGreen});
}

// Large pictures at scale, within the frame or across it, square or turned.
// SDL's software renderer maps textures in a fixed point that wraps around
// on such pictures and reads outside the texture: drawn whole, they crash it.
struct LargePictureCase {
    const char* name;
    Vec2 centre;
    float half;
    float degrees;
    std::array<Color4B, 4> expected;
};

class BackendsHeadlessLargePictures : public BackendsHeadlessClip,
                                      public ::testing::WithParamInterface<LargePictureCase> {};

TEST_P(BackendsHeadlessLargePictures, DrawInPlace) {
    const LargePictureCase& c = GetParam();
    std::shared_ptr<Texture> picture = quarters(512);
    ASSERT_NE(picture, nullptr);
    Image image = drawQuad(picture.get(), turnedQuad(c.centre, c.half, c.degrees));
    ASSERT_GT(image.width, 0);
    expectAround(image, static_cast<int>(c.centre.x), static_cast<int>(c.centre.y), 40, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackendsHeadlessLargePictures,
    ::testing::Values(
        // 800 pixels square over 640 x 1136: SDL alone crashes on this.
        LargePictureCase{"ScaledUpOverTheFrame", {320, 568}, 400, 0, kUpright},
        // A 1024-texel picture at scale 3, reaching past the frame.
        LargePictureCase{"AtScaleThree", {320, 568}, 1536, 0, kUpright},
        LargePictureCase{"AtScaleThreeTurned", {320, 568}, 1536, 90, {kBlue, kRed, kClear, kGreen}},
        LargePictureCase{"TurnedALittle", {320, 568}, 600, 3, kUpright}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The pieces of cut triangles meet without a crack: a red picture turned and
// far larger than the frame, cut to the frame and into pieces, leaves no
// pixel of the background. A shared edge must be cut at the same points
// from both its ends: cuts a hair apart are snapped half a pixel apart by
// SDL, and a crack runs along the quad's diagonal.
TEST_F(BackendsHeadlessClip, ALargePictureInPiecesCoversTheFrameWithoutCracks) {
    std::filesystem::path path = folder_.path() / "red.png";
    testing::writePng(path, 1024, 1024, std::vector<Color4B>(1024 * 1024, kRed));
    std::shared_ptr<Texture> red = backend_->renderer().loadPicture(path.string());
    ASSERT_NE(red, nullptr);
    Image image = drawQuad(red.get(), turnedQuad({320, 568}, 1000, 7));
    ASSERT_GT(image.width, 0);
    int cracks = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            cracks += image.at(x, y) == kRed ? 0 : 1;
        }
    }
    EXPECT_EQ(cracks, 0);
}

TEST_F(BackendsHeadlessClip, QuadsOutsideTheFrameOrNotFiniteDrawNothing) {
    std::shared_ptr<Texture> picture = quarters(2);
    ASSERT_NE(picture, nullptr);
    float nan = std::numeric_limits<float>::quiet_NaN();
    float infinity = std::numeric_limits<float>::infinity();
    Image image = drawAndCapture([&](Renderer& renderer) {
        for (auto vertices : {quad({-30000, -30000}, {-1, 1136}), quad({640, 0}, {30000, 1136}),
                              quad({0, 0}, {nan, 500}), quad({0, 0}, {infinity, infinity}),
                              quad({-infinity, 0}, {640, 1136})}) {
            renderer.drawTriangles(picture.get(), vertices, kQuad);
        }
    });
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 1135}, {639, 1135}, {320, 568}}) {
        EXPECT_EQ(image.at(x, y), kClear) << x << "," << y;
    }
}

// Corners of different colours are cut as triangles: the colour at a cut is
// what it was on the edge there.
TEST_F(BackendsHeadlessClip, CutsKeepTheColoursBetweenCorners) {
    constexpr Color4B kBlack{0, 0, 0, 255};
    std::array<Vertex, 4> vertices{{{{-10000, 0}, kBlack, {}},
                                    {{10640, 0}, kWhite, {}},
                                    {{-10000, 1136}, kBlack, {}},
                                    {{10640, 1136}, kWhite, {}}}};
    Image image = drawQuad(nullptr, vertices);
    for (int x : {0, 320, 639}) {
        double expected = 255.0 * (x + 10000) / 20640;
        EXPECT_NEAR(image.at(x, 568).r, expected, 2) << x;
        EXPECT_NEAR(image.at(x, 568).b, expected, 2) << x;
    }
}

// A nine-slice picture is nine quads in one call; each is cut on its own.
TEST_F(BackendsHeadlessClip, ManyQuadsInOneCallAreEachCut) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const Color4B colours[3] = {kRed, kGreen, kBlue};
    for (int column = 0; column < 3; ++column) {
        float left = -20000 + column * 20000.0f;
        std::array<Vertex, 4> corners = quad({left, 100}, {left + 20000, 200}, colours[column]);
        int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        for (int index : kQuad) {
            indices.push_back(first + index);
        }
    }
    Image image = drawAndCapture(
        [&](Renderer& renderer) { renderer.drawTriangles(nullptr, vertices, indices); });
    EXPECT_EQ(image.at(0, 150), kGreen);
    EXPECT_EQ(image.at(639, 150), kGreen);
    EXPECT_EQ(image.at(320, 99), kClear);
}

// Texts of extreme size: rasterised at their full size they would take
// gigabytes.
class BackendsHeadlessTextLimits : public BackendsHeadlessLimits {
  protected:
    void SetUp() override {
        BackendsHeadlessLimits::SetUp();
        font_ = testing::findTestFont();
        if (font_.empty()) {
            GTEST_SKIP() << "no TrueType font";
        }
    }

    std::shared_ptr<Texture> text(const std::string& words, float pixelSize, int wrap = 0) {
        std::shared_ptr<Texture> texture =
            backend_->renderer().renderText({font_, pixelSize, words, wrap, TextAlign::Left});
        EXPECT_NE(texture, nullptr);
        return texture;
    }

    // The texels SDL holds for a texture, whatever size it reports.
    static std::pair<int, int> texels(const Texture& texture) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(static_cast<const SdlTexture&>(texture).sdlTexture(), nullptr, nullptr,
                         &width, &height);
        return {width, height};
    }

    // Twice the longer side of the 640 x 1136 frame.
    static constexpr int kLargestSide = 2 * 1136;
    std::string font_;
};

TEST_F(BackendsHeadlessTextLimits, ALongTextIsRasterisedSmallerAndShownAtItsFullSize) {
    std::string words;
    for (int i = 0; i < 1000; ++i) {
        words += "Lumidrift ";
    }
    std::shared_ptr<Texture> one = text("Lumidrift ", 100);
    std::shared_ptr<Texture> many = text(words, 100);
    ASSERT_NE(many, nullptr);
    // Small glyphs round their widths differently.
    EXPECT_NEAR(many->pixelWidth(), 1000.0 * one->pixelWidth(), 0.1 * many->pixelWidth());
    EXPECT_NEAR(many->pixelHeight(), one->pixelHeight(), 0.1 * one->pixelHeight());
    auto [width, height] = texels(*many);
    EXPECT_LE(static_cast<double>(width) * height, kLargestSide * kLargestSide);
    EXPECT_LT(height, one->pixelHeight() / 4);
}

TEST_F(BackendsHeadlessTextLimits, ATextTooLongForTheSmallestGlyphsDrawsNothingAtItsSize) {
    std::string words;
    for (int i = 0; i < 100000; ++i) {
        words += "Lumidrift ";
    }
    std::shared_ptr<Texture> endless = text(words, 100);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(static_cast<const SdlTexture&>(*endless).sdlTexture(), nullptr);
    EXPECT_GT(endless->pixelWidth(), 100000 * 300);
}

TEST_F(BackendsHeadlessTextLimits, AWrappedTextKeepsItsLinesWhenRasterisedSmaller) {
    std::string words;
    for (int i = 0; i < 400; ++i) {
        words += "Lumidrift ";
    }
    std::shared_ptr<Texture> wrapped = text(words, 100, 600);
    ASSERT_NE(wrapped, nullptr);
    auto [width, height] = texels(*wrapped);
    EXPECT_LE(static_cast<double>(width) * height, kLargestSide * kLargestSide);
    // About two words a line at 600 pixels: some two hundred lines shown.
    EXPECT_GT(wrapped->pixelHeight(), 150 * 100);
    EXPECT_LE(wrapped->pixelWidth(), 600 + 60);
}

TEST_F(BackendsHeadlessTextLimits, AGlyphIsNoLargerThanTheFrame) {
    std::shared_ptr<Texture> huge = text("Lu", 1e9f);
    std::shared_ptr<Texture> framed = text("Lu", 1136);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->pixelWidth(), framed->pixelWidth());
    EXPECT_EQ(huge->pixelHeight(), framed->pixelHeight());
    auto [width, height] = texels(*huge);
    EXPECT_LE(std::max(width, height), kLargestSide);
}

TEST_F(BackendsHeadlessTextLimits, SizesThatAreNotPositiveOrFiniteRasteriseAtOnePixel) {
    for (float size : {0.0f, -256.0f, std::numeric_limits<float>::quiet_NaN(),
                       -std::numeric_limits<float>::infinity()}) {
        std::shared_ptr<Texture> tiny = text("Lumidrift", size);
        ASSERT_NE(tiny, nullptr) << size;
        EXPECT_LE(tiny->pixelHeight(), 4) << size;
    }
}

// A text node at scale 256 or -256 draws its texture over a quad 256 times
// its size, mirrored for the negative scale.
TEST_F(BackendsHeadlessTextLimits, ATextAtScale256OrMinus256DrawsItsVisiblePart) {
    std::shared_ptr<Texture> title = text("Lumidrift", 110);
    ASSERT_NE(title, nullptr);
    for (float scale : {256.0f, -256.0f}) {
        float halfWidth = title->pixelWidth() * scale / 2;
        float halfHeight = title->pixelHeight() * scale / 2;
        Image image = drawQuad(title.get(), quad({320 - halfWidth, 568 - halfHeight},
                                                 {320 + halfWidth, 568 + halfHeight}, kRed));
        ASSERT_EQ(image.width, 640) << scale;
    }
}

}  // namespace
}  // namespace lumi
