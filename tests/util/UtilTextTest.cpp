/*
 * Pins the exact output of Util's text helpers, plus the unit of its clock. formatMoney and split
 * run from tables, one test per row, with a PrintTo beside each row type so that a failure shows
 * the input. The other helpers have a plain test each, built around their edge cases: empty text,
 * padding, rounding and long output.
 */
#include <gtest/gtest.h>

#include "util/Util.h"

namespace lumidrift {

namespace {

struct Money {
    std::int64_t value;
    const char* text;
};

void PrintTo(const Money& money, std::ostream* out) {
    *out << money.value;
}

class UtilFormatMoney : public ::testing::TestWithParam<Money> {};

TEST_P(UtilFormatMoney, UsesTheShortScale) {
    EXPECT_EQ(Util::formatMoney(GetParam().value), GetParam().text);
}

// Digits are cut, not rounded: 9'999 gives 9.9 K. One decimal is kept below 10 K and below 9 M,
// and none from 1 B up. The last row is the lowest 64-bit value, whose magnitude has no positive
// counterpart in the type, so simply negating it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilFormatMoney,
    ::testing::Values(Money{0, "0"}, Money{999, "999"}, Money{1'000, "1.0 K"},
                      Money{9'999, "9.9 K"}, Money{10'000, "10 K"}, Money{999'999, "999 K"},
                      Money{1'000'000, "1.0 M"}, Money{8'999'999, "8.9 M"}, Money{9'000'000, "9 M"},
                      Money{999'999'999, "999 M"}, Money{1'000'000'000, "1 B"},
                      Money{999'999'999'999, "999 B"}, Money{1'000'000'000'000, "1 T"},
                      Money{1'000'000'000'000'000, "1 P"}, Money{1'000'000'000'000'000'000, "1 Z"},
                      Money{-1'000, "-1.0 K"}, Money{-999, "-999"},
                      Money{std::numeric_limits<std::int64_t>::min(), "-9 Z"}));

struct Split {
    const char* text;
    std::vector<std::string> pieces;
};

// The quotes keep the row with empty text visible in the output.
void PrintTo(const Split& split, std::ostream* out) {
    *out << '"' << split.text << '"';
}

class UtilSplit : public ::testing::TestWithParam<Split> {};

TEST_P(UtilSplit, KeepsEmptyPieces) {
    EXPECT_EQ(Util::split(GetParam().text, ','), GetParam().pieces);
}

// There is one piece more than there are separators: "" gives one empty piece and "," gives two.
INSTANTIATE_TEST_SUITE_P(Table, UtilSplit,
                         ::testing::Values(Split{"a,b", {"a", "b"}}, Split{"a,,b", {"a", "", "b"}},
                                           Split{"", {""}}, Split{"a,", {"a", ""}},
                                           Split{",", {"", ""}}, Split{"abc", {"abc"}}));

TEST(UtilReplaceAll, NeverSearchesTheReplacementAgain) {
    std::string text = "aaa";
    // The replacement contains the searched text, so a search that restarted inside it would not
    // end. Each of the three letters is replaced once, giving six.
    Util::replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    text = "x.y.z";
    Util::replaceAll(text, ".", "");
    EXPECT_EQ(text, "xyz");
    text = "same";
    // An empty search text matches everywhere, so it has to leave the text as it was.
    Util::replaceAll(text, "", "never");
    EXPECT_EQ(text, "same");
}

TEST(UtilStartWith, EmptyPrefixAlwaysMatches) {
    EXPECT_TRUE(Util::startWith("unlock_level", "unlock"));
    EXPECT_TRUE(Util::startWith("", ""));
    // The prefix is longer than the text, which must be a plain mismatch.
    EXPECT_FALSE(Util::startWith("un", "unlock"));
}

TEST(UtilFormatTime, PadsSingleDigitsAndLetsHoursGrow) {
    EXPECT_EQ(Util::formatTime(0), "00:00:00");
    EXPECT_EQ(Util::formatTime(59), "00:00:59");
    EXPECT_EQ(Util::formatTime(3'600), "01:00:00");
    // Hours are not carried into days and may take more than two digits.
    EXPECT_EQ(Util::formatTime(100 * 3'600), "100:00:00");
    EXPECT_EQ(Util::formatTime(3'600 + 61), "01:01:01");
}

TEST(UtilFormatNumbers, RoundToTheirDigits) {
    EXPECT_EQ(Util::formatNumber(2.25f), "2.2");  // 2.25f is exact; fixed mode rounds to even
    EXPECT_EQ(Util::formatNumber(1.96f), "2.0");
    EXPECT_EQ(Util::formatUFOTime(1.5f), "1.500");
    EXPECT_EQ(to_string_with_precision(3.14159f, 2), "3.14");
}

TEST(UtilStringFormat, GrowsItsBufferForLongOutput) {
    EXPECT_EQ(Util::string_format("%d-%s", 7, "x"), "7-x");
    std::string longWord(500, 'w');
    EXPECT_EQ(Util::string_format("<%s>", longWord.c_str()), "<" + longWord + ">");
    EXPECT_EQ(Util::string_format("plain"), "plain");
}

TEST(UtilCurrentTime, IsMillisecondsSinceTheEpoch) {
    std::int64_t now = Util::getCurrentTime();
    // The bounds also fix the unit: seconds would be about a thousand times too small and
    // microseconds a thousand times too large.
    EXPECT_GT(now, 1'700'000'000'000);  // after November 2023
    EXPECT_LT(now, 4'100'000'000'000);  // before 2100
}

}  // namespace

}  // namespace lumidrift
