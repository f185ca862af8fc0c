#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumi {

// The glyph substitutions a text shaper makes in Latin text by default, read
// from a font's OpenType GSUB table: contextual alternates ("calt") and
// ligatures ("ccmp", "liga", "clig", "rlig"). A script font joins its letters
// through them; without them its letters keep their lone forms and sit apart.
// Single, ligature and chained-context substitutions are applied, in lookup
// order as shapers do; other kinds are passed over. A font without the table,
// or with a damaged one, substitutes nothing.
class GlyphSubstitution {
  public:
    // The whole font file; it must outlive this. fontStart is where the font
    // begins within it (0 for a plain .ttf).
    GlyphSubstitution(std::span<const std::uint8_t> font, std::size_t fontStart);

    void apply(std::vector<int>& glyphs) const;

  private:
    std::span<const std::uint8_t> font_;
    std::size_t lookupList_ = 0;
    std::vector<int> lookups_;
};

}  // namespace lumi
