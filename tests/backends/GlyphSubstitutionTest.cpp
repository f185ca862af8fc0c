// The browser's text shaping, checked natively against SDL_ttf, which shapes
// the desktop's text: the same font, the same strings, the same widths.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/web/GlyphSubstitution.h"

namespace {

constexpr int kPixels = 64;

std::vector<std::uint8_t> readFont() {
    std::ifstream file(LUMIDRIFT_TEST_FONT, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class BackendsGlyphSubstitution : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(bytes_.empty()) << LUMIDRIFT_TEST_FONT;
        ASSERT_NE(stbtt_InitFont(&info_, bytes_.data(), 0), 0);
    }

    std::vector<int> plainGlyphs(const std::string& text) const {
        std::vector<int> glyphs;
        for (char letter : text) {
            glyphs.push_back(stbtt_FindGlyphIndex(&info_, letter));
        }
        return glyphs;
    }

    // The pen's travel over the glyphs, kerned, in pixels.
    float advance(const std::vector<int>& glyphs) const {
        float scale = stbtt_ScaleForMappingEmToPixels(&info_, kPixels);
        int units = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            int width = 0;
            stbtt_GetGlyphHMetrics(&info_, glyphs[i], &width, nullptr);
            units += width;
            if (i + 1 < glyphs.size()) {
                units += stbtt_GetGlyphKernAdvance(&info_, glyphs[i], glyphs[i + 1]);
            }
        }
        return static_cast<float>(units) * scale;
    }

    std::vector<std::uint8_t> bytes_ = readFont();
    stbtt_fontinfo info_{};
};

TEST_F(BackendsGlyphSubstitution, JoinedLettersTakeTheirContextualForms) {
    lumi::GlyphSubstitution shaper(bytes_, 0);
    std::vector<int> glyphs = plainGlyphs("Undos");
    shaper.apply(glyphs);
    EXPECT_NE(glyphs, plainGlyphs("Undos"));
    EXPECT_EQ(glyphs.size(), 5u);
}

// SDL_ttf measures with the advances of the glyphs its shaper picked: ours
// must pick the same ones, or the page's texts come out wider.
TEST_F(BackendsGlyphSubstitution, ShapedWidthsMatchTheDesktopsShaper) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(LUMIDRIFT_TEST_FONT, kPixels);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    lumi::GlyphSubstitution shaper(bytes_, 0);
    for (std::string text : {"Undos", "Tap to start", "The Start  (1/25)", "Thank you for playing",
                             "Great!", "You got +1 Undos", "Categories", "The Massive"}) {
        int width = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &width, nullptr), 0);
        std::vector<int> glyphs = plainGlyphs(text);
        shaper.apply(glyphs);
        EXPECT_NEAR(advance(glyphs), width, 2.0) << text;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// Our font is read as it is; a damaged one must still read nothing past its end.
TEST_F(BackendsGlyphSubstitution, AFontCutShortSubstitutesWithoutReadingPastItsEnd) {
    for (std::size_t length :
         {0ul, 12ul, 200ul, bytes_.size() / 3, bytes_.size() / 2, bytes_.size() - 1}) {
        std::vector<std::uint8_t> cut(bytes_.begin(),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(length));
        lumi::GlyphSubstitution shaper(cut, 0);
        std::vector<int> glyphs = plainGlyphs("Undos for you");
        shaper.apply(glyphs);
        EXPECT_LE(glyphs.size(), 13u) << length;
    }
}

}  // namespace
