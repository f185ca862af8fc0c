/*
 * Checks the text that the headless back end renders into textures. Line breaks, wrapping and
 * scaling are judged from the texture's pixel size alone; colour and alignment need the pixels, so
 * the texture is drawn on a black frame, captured to a PNG and read back. The tests share a
 * fixture that holds the back end, a font and a temporary folder, and are skipped where no font is
 * found. The alignment and wrapping suites derive from it and run the same body over a table of
 * cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/Backends.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"

namespace lumi {
namespace {

using testing::Image;

// Two triangles over corners listed top left, top right, bottom left, bottom right; the vertex
// arrays below must keep that order.
constexpr std::array<int, 6> kQuad{0, 1, 2, 1, 3, 2};
constexpr Color4B kBlack{0, 0, 0, 255};

class BackendsHeadlessText : public ::testing::Test {
  protected:
    // Skipping in SetUp also keeps the test body from running, so the tests can take font_ as set.
    void SetUp() override {
        font_ = testing::findTestFont();
        if (font_.empty()) {
            GTEST_SKIP() << "no TrueType font under /usr/share/fonts and none named by the build";
        }
    }

    // A wrap of 0 leaves lines as long as they are. The result is null if the font can't be
    // opened, which some tests check before use.
    std::shared_ptr<Texture> text(const std::string& words, int wrap = 0,
                                  TextAlign align = TextAlign::Left, float size = 32) {
        return backend_->renderer().renderText({font_, size, words, wrap, align});
    }

    // Draws the texture at the top-left corner of a black frame, tinted.
    Image drawOnBlack(const Texture& texture, Color4B tint) {
        Renderer& renderer = backend_->renderer();
        renderer.beginFrame(kBlack);
        auto w = static_cast<float>(texture.pixelWidth());
        auto h = static_cast<float>(texture.pixelHeight());
        // The quad has exactly the texture's pixel size and starts at the origin, so pixel (x, y)
        // of the capture shows pixel (x, y) of the texture.
        std::array<Vertex, 4> vertices{{{{0, 0}, tint, {0, 0}},
                                        {{w, 0}, tint, {1, 0}},
                                        {{0, h}, tint, {0, 1}},
                                        {{w, h}, tint, {1, 1}}}};
        renderer.drawTriangles(&texture, vertices, kQuad);
        std::filesystem::path path = folder_.path() / "text.png";
        EXPECT_TRUE(renderer.capturePng(path.string()));
        renderer.endFrame();
        return testing::readPng(path);
    }

    std::string font_;
    TempFolder folder_;
    std::unique_ptr<HeadlessBackend> backend_ = createHeadlessBackend({});
};

TEST_F(BackendsHeadlessText, GlyphsAreWhiteSoTheVertexColourTintsThem) {
    std::shared_ptr<Texture> hello = text("Hello");
    ASSERT_NE(hello, nullptr);
    Image image = drawOnBlack(*hello, {255, 0, 0, 255});
    // The inside of a stroke must reach full red. Glyphs stored in grey would give a tint below
    // 255 everywhere.
    int brightest = 0;
    for (int y = 0; y < hello->pixelHeight(); ++y) {
        for (int x = 0; x < hello->pixelWidth(); ++x) {
            Color4B pixel = image.at(x, y);
            ASSERT_EQ(pixel.g, 0);
            ASSERT_EQ(pixel.b, 0);
            brightest = std::max<int>(brightest, pixel.r);
        }
    }
    EXPECT_EQ(brightest, 255);
}

TEST_F(BackendsHeadlessText, ANewlineStartsALine) {
    std::shared_ptr<Texture> one = text("Ab");
    std::shared_ptr<Texture> two = text("Ab\nAb");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The texture is as wide as its widest line, so a repeated line adds height only. The 2 pixels
    // allowed below cover rounding in the line spacing.
    EXPECT_EQ(two->pixelWidth(), one->pixelWidth());
    EXPECT_GE(two->pixelHeight(), 2 * one->pixelHeight() - 2);
}

TEST_F(BackendsHeadlessText, AFinalNewlineStartsAnEmptyLineAndAddsNoWidth) {
    std::shared_ptr<Texture> one = text("Ab");
    std::shared_ptr<Texture> trailing = text("Ab\n");
    EXPECT_EQ(trailing->pixelWidth(), one->pixelWidth());
    // The empty last line takes the same height as one with glyphs.
    EXPECT_GE(trailing->pixelHeight(), 2 * one->pixelHeight() - 2);
}

TEST_F(BackendsHeadlessText, CarriageReturnsAreNoGlyphs) {
    std::shared_ptr<Texture> plain = text("Ab\nAb");
    std::shared_ptr<Texture> crlf = text("Ab\r\nAb");
    // A carriage return drawn as a glyph or a placeholder box would widen the first line.
    EXPECT_EQ(crlf->pixelWidth(), plain->pixelWidth());
    EXPECT_EQ(crlf->pixelHeight(), plain->pixelHeight());
}

// Measuring stands in for rendering where only the width is wanted, so the
// two must agree to the pixel on every kind of unwrapped text.
TEST_F(BackendsHeadlessText, AMeasuredTextHasTheWidthItRendersAt) {
    // Covers a long path without spaces, both kinds of line end, an empty text, characters a font
    // may lack and a size of one pixel.
    const std::pair<std::string, float> cases[] = {
        {"Saved", 28},  {"/home/player/Pictures/lumidrift-20261226-095835.png", 28},
        {"Ab\nAb", 32}, {"Ab\r\nAb\n", 32},
        {"", 20},       {"ключ 🔑 wide WWW", 48},
        {"tiny", 1},
    };
    for (const auto& [words, size] : cases) {
        SCOPED_TRACE(words);
        std::shared_ptr<Texture> rendered = text(words, 0, TextAlign::Left, size);
        ASSERT_NE(rendered, nullptr);
        // Exact equality, with no tolerance: a layout based on the measured width would otherwise
        // be off from the drawn text.
        EXPECT_EQ(backend_->renderer().measureTextWidth({font_, size, words, 0}),
                  rendered->pixelWidth());
    }
}

TEST_F(BackendsHeadlessText, LongTextWrapsAtTheGivenWidth) {
    std::string words = "the dot slides on until something stops it";
    std::shared_ptr<Texture> line = text(words);
    std::shared_ptr<Texture> wrapped = text(words, 200);
    // A line over 400 pixels wide doesn't fit in two lines of 200, so the wrapped text is expected
    // to be at least three lines high.
    ASSERT_GT(line->pixelWidth(), 400);
    EXPECT_LE(wrapped->pixelWidth(), 200);
    EXPECT_GE(wrapped->pixelHeight(), 3 * line->pixelHeight());
}

TEST_F(BackendsHeadlessText, TheGlyphSizeFollowsThePixelSize) {
    std::shared_ptr<Texture> small = text("Level", 0, TextAlign::Left, 20);
    std::shared_ptr<Texture> large = text("Level", 0, TextAlign::Left, 40);
    // Twice the size gives twice the extent only roughly, since glyph and line measures are
    // rounded to whole pixels; the wider tolerance is for the width, where several glyphs add up.
    EXPECT_NEAR(large->pixelHeight(), 2 * small->pixelHeight(), 3);
    EXPECT_NEAR(large->pixelWidth(), 2 * small->pixelWidth(), 6);
}

TEST_F(BackendsHeadlessText, EmptyTextIsOneLineHighAndDrawsNothing) {
    std::shared_ptr<Texture> empty = text("");
    // Null stands for a font that failed to open, so an empty text has to give a real texture, if
    // one of width 0.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->pixelWidth(), 0);
    EXPECT_GT(empty->pixelHeight(), 0);
    // Stretched over a quad it must not paint it solid.
    Renderer& renderer = backend_->renderer();
    renderer.beginFrame(kBlack);
    std::array<Vertex, 4> vertices{{{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                    {{100, 0}, {255, 255, 255, 255}, {1, 0}},
                                    {{0, 100}, {255, 255, 255, 255}, {0, 1}},
                                    {{100, 100}, {255, 255, 255, 255}, {1, 1}}}};
    renderer.drawTriangles(empty.get(), vertices, kQuad);
    ASSERT_TRUE(renderer.capturePng((folder_.path() / "empty.png").string()));
    renderer.endFrame();
    // The point (50, 50) is the middle of the 100 x 100 quad. A texture without width treated like
    // no texture at all would fill it with the white vertex colour.
    EXPECT_EQ(testing::readPng(folder_.path() / "empty.png").at(50, 50), kBlack);
}

TEST_F(BackendsHeadlessText, AFontThatCannotBeOpenedGivesNull) {
    // A valid PNG under a font's name: the file opens, but its content is no font. The folder and
    // the missing file fail for other reasons, and all three must end in null, not in an
    // exception.
    testing::writePng(folder_.path() / "not-a-font.ttf", 1, 1, {kBlack});
    std::filesystem::create_directory(folder_.path() / "folder.ttf");
    for (const char* name : {"missing.ttf", "not-a-font.ttf", "folder.ttf"}) {
        EXPECT_EQ(backend_->renderer().renderText(
                      {(folder_.path() / name).string(), 32, "a", 0, TextAlign::Left}),
                  nullptr)
            << name;
    }
}

// The lit columns of the short second line of "WWWWWW\ni" show where the
// alignment put it within the width of the long first line.
struct AlignCase {
    TextAlign align;
    double expectedCentre;  // as a fraction of the texture's width
};

// Gives each case a readable ending in the test's name, such as PlacesTheShortLine/Center, instead
// of a bare index.
std::string alignName(const ::testing::TestParamInfo<AlignCase>& tested) {
    switch (tested.param.align) {
        case TextAlign::Left:
            return "Left";
        case TextAlign::Center:
            return "Center";
        case TextAlign::Right:
            return "Right";
    }
    return "";
}

class BackendsHeadlessTextAlign : public BackendsHeadlessText,
                                  public ::testing::WithParamInterface<AlignCase> {};

TEST_P(BackendsHeadlessTextAlign, PlacesTheShortLine) {
    std::shared_ptr<Texture> lines = text("WWWWWW\ni", 0, GetParam().align);
    ASSERT_NE(lines, nullptr);
    Image image = drawOnBlack(*lines, {255, 255, 255, 255});
    // Starts as an empty range, with left beyond right, so the assertion after the loops fails if
    // no lit pixel was found.
    int left = lines->pixelWidth();
    int right = -1;
    // Both lines are equally high, so the lower half of the texture holds just the short second
    // line.
    for (int y = lines->pixelHeight() / 2; y < lines->pixelHeight(); ++y) {
        for (int x = 0; x < lines->pixelWidth(); ++x) {
            // Leaves out the faint smoothed edges of the glyph, which would widen the range.
            if (image.at(x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    // The middle of the lit columns over the width: columns 97 to 102 in a texture 200 wide give
    // 99.5 / 200, about 0.5.
    double centre = (left + right) / 2.0 / lines->pixelWidth();
    EXPECT_NEAR(centre, GetParam().expectedCentre, 0.1);
}

// The outer cases aren't 0 and 1 because the glyph's middle lies half its width inside the edge.
// They are far enough from 0.5 for the tolerance of 0.1 to tell the three apart.
INSTANTIATE_TEST_SUITE_P(Alignments, BackendsHeadlessTextAlign,
                         ::testing::Values(AlignCase{TextAlign::Left, 0.03},
                                           AlignCase{TextAlign::Center, 0.5},
                                           AlignCase{TextAlign::Right, 0.97}),
                         alignName);

// Texts of the game wrapped in their design width, at the frame sizes the
// game is played at, 480 x 800 to 1536 x 2048.
struct WrapCase {
    // Used as the ending of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* words;
    // Size and wrap width are in design points and are multiplied by each frame's scale before
    // rendering.
    float pointSize;
    float wrapPoints;
};

class BackendsHeadlessTextWrap : public BackendsHeadlessText,
                                 public ::testing::WithParamInterface<WrapCase> {};

// Wrapping is measured at the design size, so lines within a percent or two
// of the wrap width break alike whatever the frame's rounding of glyph and
// wrap sizes: "level?" never alone on a line at 768 x 1024, "114" never
// parted from "levels" at 480 x 800.
TEST_P(BackendsHeadlessTextWrap, BreaksAlikeAtEveryFrameSize) {
    const WrapCase& c = GetParam();
    // Renders at the given scale and divides the size by it again, so results from all frames
    // compare directly in points. The wrap width is cut to whole pixels: 440 points at 800 / 1136
    // are 309.86 and become 309. A null texture gives an empty size, so the test fails without
    // reading through the pointer.
    auto inPoints = [&](float pixelsPerPoint) {
        TextRequest request{font_,
                            c.pointSize * pixelsPerPoint,
                            c.words,
                            static_cast<int>(c.wrapPoints * pixelsPerPoint),
                            TextAlign::Center,
                            pixelsPerPoint};
        std::shared_ptr<Texture> texture = backend_->renderer().renderText(request);
        EXPECT_NE(texture, nullptr);
        return texture == nullptr
                   ? Size{}
                   : Size{static_cast<float>(texture->pixelWidth()) / pixelsPerPoint,
                          static_cast<float>(texture->pixelHeight()) / pixelsPerPoint};
    };
    // Scale 1 is the reference. A failed render has no height and stops the test here, before the
    // frames are compared with it.
    Size design = inPoints(1);
    ASSERT_GT(design.height, 0);
    // Each frame's width over 640 and height over 1136, as either may set the
    // scale.
    for (float pixelsPerPoint :
         {480 / 640.0f, 800 / 1136.0f, 960 / 1136.0f, 720 / 640.0f, 768 / 640.0f, 1024 / 1136.0f,
          1080 / 640.0f, 2400 / 1136.0f, 1536 / 640.0f, 2048 / 1136.0f}) {
        Size seen = inPoints(pixelsPerPoint);
        // Hinting moves glyphs by a pixel; a line more or a word moved
        // changes the size by far more.
        EXPECT_NEAR(seen.height, design.height, c.pointSize / 2) << pixelsPerPoint;
        // Three percent of a 400-point width is 12 points, less than a moved word would usually
        // change. For the height, half the point size is 24 points at size 48, well under one more
        // line.
        EXPECT_NEAR(seen.width, design.width, design.width * 0.03f) << pixelsPerPoint;
    }
}

INSTANTIATE_TEST_SUITE_P(
    GameTexts, BackendsHeadlessTextWrap,
    ::testing::Values(WrapCase{"QuitQuestion", "Are you sure you want to quit this level?", 48,
                               460},
                      WrapCase{"About",
                               "Slide the dot to the target without crossing its trail. 114 "
                               "levels in five categories.",
                               30, 440}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace lumi
