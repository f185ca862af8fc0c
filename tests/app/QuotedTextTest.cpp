/*
 * Checks, from a table of texts and expected results, how quotedForMessage turns arbitrary bytes
 * into one short quoted line, and that printable cuts at the limit it is given.
 */
#include "app/cli/QuotedText.h"

#include <gtest/gtest.h>

namespace lumidrift {
namespace {

struct Shown {
    std::string text;
    std::string expected;
};

// Prints the expected form because one row's text is ten million characters long.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.expected;
}

class AppQuotedText : public ::testing::TestWithParam<Shown> {};

TEST_P(AppQuotedText, KeepsMessagesOnOneShortLine) {
    EXPECT_EQ(quotedForMessage(GetParam().text), GetParam().expected);
}

// A backslash becomes \x5c, so text that spells out \x00 stays distinct from a real zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, AppQuotedText,
    ::testing::Values(Shown{"tap", "'tap'"}, Shown{"", "''"},
                      Shown{std::string("ju\0mp", 5), "'ju\\x00mp'"},
                      Shown{"two\nlines\r", "'two\\x0alines\\x0d'"},
                      Shown{"\xEF\xBB\xBF", "'\\xef\\xbb\\xbf'"}, Shown{"a\\x00", "'a\\x5cx00'"},
                      Shown{std::string(40, 'w'), "'" + std::string(40, 'w') + "'"},
                      Shown{std::string(10'000'000, 'w'), "'" + std::string(40, 'w') + "...'"}));

TEST(AppQuotedText, CutsWhereAsked) {
    EXPECT_EQ(printable("a/long/path/name", 6), "a/long...");
}

}  // namespace
}  // namespace lumidrift
