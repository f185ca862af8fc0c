/*
 * Runs a table of byte strings through isValidUtf8 and compares each answer with the expected one,
 * naming the case when they differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

TEST(ServicesUtf8, TellsWellFormedTextFromEveryKindOfBadSequence) {
    // The nul case gives its length, 3, because a plain literal would end at the zero byte. The
    // range is tested on both sides of its end: f4 8f bf bf is U+10FFFF, f4 90 80 80 the next
    // value up.
    const std::vector<Utf8Case> cases = {
        {"empty", "", true},
        {"ascii", "The Start", true},
        {"two bytes", "\xc3\xa9", true},
        {"three bytes", "\xe9\x8d\xb5", true},
        {"four bytes", "\xf0\x9f\x94\x91", true},
        {"highest code point", "\xf4\x8f\xbf\xbf", true},
        {"nul", std::string("a\0b", 3), true},
        {"stray continuation", "\x80", false},
        {"lone lead", "\xc3", false},
        {"cut four bytes", "\xf0\x9f\x94", false},
        {"overlong slash", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false},
        {"invalid byte", "\xff", false},
        {"lead then ascii", "\xc3(", false},
    };
    for (const Utf8Case& test : cases) {
        EXPECT_EQ(lumi::isValidUtf8(test.bytes), test.valid) << test.name;
    }
}

}  // namespace
