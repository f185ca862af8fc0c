/*
 * Reads a font's GSUB table straight from the file's bytes and rewrites a line's glyph ids by it.
 * The constructor finds the table and collects the numbers of the lookups to run; apply then runs
 * each over the glyphs from left to right. At a position a lookup tries its subtables in turn
 * until one applies. A chained rule may call further lookups on the glyphs it matched, so applyAt
 * and chainRule recurse through each other, up to a fixed depth.
 */
#include "backends/web/GlyphSubstitution.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace lumi {

namespace {

constexpr std::array<std::string_view, 5> shapedFeatures = {"ccmp", "liga", "clig", "rlig", "calt"};
// A damaged font could have its lookups call each other for ever.
constexpr int deepestNesting = 8;

// Offsets in an OpenType table are read through this: anything past the end
// of the file reads as 0, so a damaged table substitutes nothing instead of
// reading past the font.
class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

    // Fonts store numbers with the high byte first: 0x01 0x2C reads as 300.
    std::size_t u16(std::size_t at) const {
        return at + 2 <= data_.size() ? std::size_t{data_[at]} << 8 | data_[at + 1] : 0;
    }
    std::size_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
    bool tagIs(std::size_t at, std::string_view tag) const {
        return at + 4 <= data_.size() &&
               std::equal(tag.begin(), tag.end(), data_.begin() + static_cast<std::ptrdiff_t>(at));
    }

  private:
    std::span<const std::uint8_t> data_;
};

// The offset returned counts from the start of the file, not from fontStart; 0 means that the font
// has no such table.
std::size_t findTable(const Bytes& font, std::size_t fontStart, std::string_view tag) {
    std::size_t tables = font.u16(fontStart + 4);
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t record = fontStart + 12 + 16 * i;
        if (font.tagIs(record, tag)) {
            return font.u32(record + 8);
        }
    }
    return 0;
}

// The glyph's index in a coverage table, or -1 when it is not covered.
int coverageIndex(const Bytes& font, std::size_t table, int glyph) {
    std::size_t format = font.u16(table);
    std::size_t count = font.u16(table + 2);
    auto target = static_cast<std::size_t>(glyph);
    for (std::size_t i = 0; i < count; ++i) {
        if (format == 1 && font.u16(table + 4 + 2 * i) == target) {
            return static_cast<int>(i);
        }
        // Format 2 lists ranges as first glyph, last glyph and the first one's index: in a range
        // 40 to 45 that starts at index 10, glyph 42 has index 12.
        std::size_t range = table + 4 + 6 * i;
        if (format == 2 && font.u16(range) <= target && target <= font.u16(range + 2)) {
            return static_cast<int>(font.u16(range + 4) + target - font.u16(range));
        }
    }
    return -1;
}

// A glyph the table does not list is in class 0, which rules may ask for like any other class.
// Format 1 is an array counted from a first glyph, otherwise the table is a list of ranges.
std::size_t classOf(const Bytes& font, std::size_t table, int glyph) {
    auto target = static_cast<std::size_t>(glyph);
    if (font.u16(table) == 1) {
        std::size_t first = font.u16(table + 2);
        bool inside = first <= target && target < first + font.u16(table + 4);
        return inside ? font.u16(table + 6 + 2 * (target - first)) : 0;
    }
    std::size_t ranges = font.u16(table + 2);
    for (std::size_t i = 0; i < ranges; ++i) {
        std::size_t range = table + 4 + 6 * i;
        if (font.u16(range) <= target && target <= font.u16(range + 2)) {
            return font.u16(range + 4);
        }
    }
    return 0;
}

// Whether the glyph fits the rule's item at an offset: a glyph id, a class,
// or a coverage table, by the subtable's format.
using Matches = std::function<bool(std::size_t item, int glyph)>;

// Runs lookups on a glyph list in place. It keeps a reference to the Bytes it is given, which must
// outlive it.
class Substituter {
  public:
    Substituter(const Bytes& font, std::size_t lookupList) : font_(font), lookupList_(lookupList) {}

    // How many glyphs from pos the lookup consumed, 0 when it did not apply.
    std::size_t applyAt(std::size_t lookup, std::vector<int>& glyphs, std::size_t pos,
                        int depth) const {
        // In a nested call pos can lie past the end, when a record points there or the ligature of
        // an earlier record has shortened the list.
        if (pos >= glyphs.size() || depth > deepestNesting) {
            return 0;
        }
        std::size_t table = lookupList_ + font_.u16(lookupList_ + 2 + 2 * lookup);
        std::size_t type = font_.u16(table);
        std::size_t subtables = font_.u16(table + 4);
        for (std::size_t i = 0; i < subtables; ++i) {
            std::size_t subtable = table + font_.u16(table + 6 + 2 * i);
            std::size_t kind = type;
            // Type 7 only wraps a subtable of another type that may lie beyond the reach of a
            // 16-bit offset; the 32-bit offset counts from the wrapper itself.
            if (type == 7) {
                kind = font_.u16(subtable + 2);
                subtable += font_.u32(subtable + 4);
            }
            if (std::size_t used = applySubtable(kind, subtable, glyphs, pos, depth)) {
                return used;
            }
        }
        return 0;
    }

  private:
    std::size_t applySubtable(std::size_t kind, std::size_t subtable, std::vector<int>& glyphs,
                              std::size_t pos, int depth) const {
        switch (kind) {
            case 1:
                return single(subtable, glyphs[pos]);
            case 4:
                return ligature(subtable, glyphs, pos);
            case 6:
                return chained(subtable, glyphs, pos, depth);
            default:
                return 0;
        }
    }

    std::size_t single(std::size_t subtable, int& glyph) const {
        int index = coverageIndex(font_, subtable + font_.u16(subtable + 2), glyph);
        if (index < 0) {
            return 0;
        }
        // Format 1 adds one number to each covered glyph, modulo 65536, so that it can also
        // subtract: glyph 50 plus 65534 gives 48.
        if (font_.u16(subtable) == 1) {
            glyph = static_cast<int>((static_cast<std::size_t>(glyph) + font_.u16(subtable + 4)) &
                                     0xFFFF);
        } else {
            glyph = static_cast<int>(font_.u16(subtable + 6 + 2 * static_cast<std::size_t>(index)));
        }
        return 1;
    }

    std::size_t ligature(std::size_t subtable, std::vector<int>& glyphs, std::size_t pos) const {
        int index = coverageIndex(font_, subtable + font_.u16(subtable + 2), glyphs[pos]);
        if (index < 0) {
            return 0;
        }
        std::size_t set = subtable + font_.u16(subtable + 6 + 2 * static_cast<std::size_t>(index));
        for (std::size_t i = 0, count = font_.u16(set); i < count; ++i) {
            std::size_t rule = set + font_.u16(set + 2 + 2 * i);
            // parts counts the first glyph too, which the coverage has already matched; the rule
            // lists only those after it, so the comparison starts at 1.
            std::size_t parts = font_.u16(rule + 2);
            if (parts == 0 || pos + parts > glyphs.size()) {
                continue;
            }
            bool same = true;
            for (std::size_t part = 1; part < parts && same; ++part) {
                same =
                    font_.u16(rule + 2 + 2 * part) == static_cast<std::size_t>(glyphs[pos + part]);
            }
            if (same) {
                auto first = glyphs.begin() + static_cast<std::ptrdiff_t>(pos);
                // With three parts, the two glyphs after pos are erased and the ligature replaces
                // the one at pos. The 1 returned moves the caller on to the glyph behind the
                // ligature.
                glyphs.erase(first + 1, first + static_cast<std::ptrdiff_t>(parts));
                glyphs[pos] = static_cast<int>(font_.u16(rule));
                return 1;
            }
        }
        return 0;
    }

    std::size_t chained(std::size_t subtable, std::vector<int>& glyphs, std::size_t pos,
                        int depth) const {
        std::size_t format = font_.u16(subtable);
        if (format == 3) {
            Matches covered = [&](std::size_t item, int glyph) {
                return coverageIndex(font_, subtable + font_.u16(item), glyph) >= 0;
            };
            return chainRule(subtable + 2, true, {covered, covered, covered}, glyphs, pos, depth);
        }
        int index = coverageIndex(font_, subtable + font_.u16(subtable + 2), glyphs[pos]);
        if (index < 0) {
            return 0;
        }
        std::array<Matches, 3> matches;
        std::size_t set = 0;
        if (format == 1) {
            Matches same = [&](std::size_t item, int glyph) {
                return font_.u16(item) == static_cast<std::size_t>(glyph);
            };
            matches = {same, same, same};
            set = font_.u16(subtable + 6 + 2 * static_cast<std::size_t>(index));
        } else if (format == 2) {
            // Backtrack, input and lookahead each have a class table of their own, at offsets 4, 6
            // and 8.
            for (std::size_t part = 0; part < 3; ++part) {
                std::size_t classes = subtable + font_.u16(subtable + 4 + 2 * part);
                matches[part] = [this, classes](std::size_t item, int glyph) {
                    return classOf(font_, classes, glyph) == font_.u16(item);
                };
            }
            std::size_t inputClasses = subtable + font_.u16(subtable + 6);
            // The first glyph's class picks the rule set: for class 2 its offset stands at 12 + 2
            // * 2 = 16.
            set = font_.u16(subtable + 12 + 2 * classOf(font_, inputClasses, glyphs[pos]));
        }
        // An offset of 0 means that no rules start with this glyph or class. The test must come
        // before the base is added, which would hide the 0; an unknown format ends here too.
        if (set == 0) {
            return 0;
        }
        set += subtable;
        for (std::size_t i = 0, count = font_.u16(set); i < count; ++i) {
            std::size_t rule = set + font_.u16(set + 2 + 2 * i);
            if (std::size_t used = chainRule(rule, false, matches, glyphs, pos, depth)) {
                return used;
            }
        }
        return 0;
    }

    // A rule of backtrack, input and lookahead items, then the lookups to
    // apply within the input. The first input glyph is listed only in the
    // coverage-based format; the others matched it through their coverage.
    std::size_t chainRule(std::size_t at, bool firstListed, const std::array<Matches, 3>& matches,
                          std::vector<int>& glyphs, std::size_t pos, int depth) const {
        std::size_t backtrack = font_.u16(at);
        // Backtrack items run away from the input: item 0 is compared with the glyph just before
        // pos, item 1 with the one before that.
        for (std::size_t k = 0; k < backtrack; ++k) {
            if (pos < k + 1 || !matches[0](at + 2 + 2 * k, glyphs[pos - 1 - k])) {
                return 0;
            }
        }
        at += 2 + 2 * backtrack;
        std::size_t input = font_.u16(at);
        // The count includes the first glyph even where it is not listed: with an input of 3 only
        // two items follow then, for pos + 1 and pos + 2.
        std::size_t skipped = firstListed ? 0 : 1;
        if (input == 0) {
            return 0;
        }
        for (std::size_t k = skipped; k < input; ++k) {
            std::size_t item = at + 2 + 2 * (k - skipped);
            if (pos + k >= glyphs.size() || !matches[1](item, glyphs[pos + k])) {
                return 0;
            }
        }
        at += 2 + 2 * (input - skipped);
        std::size_t lookahead = font_.u16(at);
        for (std::size_t k = 0; k < lookahead; ++k) {
            std::size_t next = pos + input + k;
            if (next >= glyphs.size() || !matches[2](at + 2 + 2 * k, glyphs[next])) {
                return 0;
            }
        }
        at += 2 + 2 * lookahead;
        for (std::size_t r = 0, records = font_.u16(at); r < records; ++r) {
            // Each record holds a position within the input and the lookup to apply there. They
            // run in order, each on the list as the one before left it.
            std::size_t record = at + 2 + 4 * r;
            applyAt(font_.u16(record + 2), glyphs, pos + font_.u16(record), depth + 1);
        }
        return input;
    }

    const Bytes& font_;
    std::size_t lookupList_;
};

// The lookups of the shaped features for Latin text, or the default script's.
std::vector<int> featureLookups(const Bytes& font, std::size_t gsub) {
    std::size_t scripts = gsub + font.u16(gsub + 4);
    std::size_t features = gsub + font.u16(gsub + 6);
    std::size_t langSys = 0;
    // The default script is searched only when the font has no usable Latin one.
    for (std::string_view wanted : {"latn", "DFLT"}) {
        for (std::size_t i = 0, count = font.u16(scripts); i < count && langSys == 0; ++i) {
            std::size_t record = scripts + 2 + 6 * i;
            std::size_t script = scripts + font.u16(record + 4);
            // A script's first field is the offset of its default language system, 0 when it has
            // none; systems for single languages are not consulted.
            if (font.tagIs(record, wanted) && font.u16(script) != 0) {
                langSys = script + font.u16(script);
            }
        }
    }
    std::vector<int> lookups;
    for (std::size_t i = 0, count = langSys ? font.u16(langSys + 4) : 0; i < count; ++i) {
        std::size_t record = features + 2 + 6 * font.u16(langSys + 6 + 2 * i);
        bool shaped = std::any_of(shapedFeatures.begin(), shapedFeatures.end(),
                                  [&](std::string_view tag) { return font.tagIs(record, tag); });
        std::size_t feature = features + font.u16(record + 4);
        for (std::size_t k = 0, used = shaped ? font.u16(feature + 2) : 0; k < used; ++k) {
            lookups.push_back(static_cast<int>(font.u16(feature + 4 + 2 * k)));
        }
    }
    // Lookups run in the order of the font's lookup list, each once even if several features name
    // it: 7, 3, 7 becomes 3, 7.
    std::sort(lookups.begin(), lookups.end());
    lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
    return lookups;
}

}  // namespace

GlyphSubstitution::GlyphSubstitution(std::span<const std::uint8_t> font, std::size_t fontStart)
    : font_(font) {
    Bytes bytes(font);
    std::size_t gsub = findTable(bytes, fontStart, "GSUB");
    if (gsub != 0) {
        lookupList_ = gsub + bytes.u16(gsub + 8);
        lookups_ = featureLookups(bytes, gsub);
    }
}

void GlyphSubstitution::apply(std::vector<int>& glyphs) const {
    Bytes bytes(font_);
    Substituter substituter(bytes, lookupList_);
    // A lookup covers the whole line before the next one starts, so later lookups see the glyphs
    // that earlier ones put in.
    for (int lookup : lookups_) {
        for (std::size_t pos = 0; pos < glyphs.size();) {
            std::size_t used =
                substituter.applyAt(static_cast<std::size_t>(lookup), glyphs, pos, 0);
            // Where nothing applied used is 0, and the loop still has to move on by one glyph to
            // end.
            pos += std::max<std::size_t>(used, 1);
        }
    }
}

}  // namespace lumi
