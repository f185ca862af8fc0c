/*
 * Checks how command lines and web page queries are turned into options, without starting the
 * program. Both parsers return a variant holding either the finished ProgramOptions or a
 * UsageError, so the tests first ask which one it holds and then read it. Accepted command lines
 * go through one helper that unwraps the options, while refused input is judged by the wording of
 * its message. The tests share no state and can run in any order.
 */
#include "app/cli/ProgramOptions.h"

#include <gtest/gtest.h>

namespace lumidrift {
namespace {

// Unwraps a result that ought to be good. The streamed text is evaluated only when the expectation
// fails, so reading the UsageError there is sound; after such a failure the last line throws
// std::bad_variant_access, which ends the test.
ProgramOptions parsed(const std::vector<std::string>& args) {
    auto result = parseProgramOptions(args);
    EXPECT_TRUE(std::holds_alternative<ProgramOptions>(result))
        << std::get<UsageError>(result).what();
    return std::get<ProgramOptions>(result);
}

TEST(AppProgramOptions, DefaultsAreTheDesktopWindow) {
    ProgramOptions options = parsed({});
    EXPECT_EQ(options.frame, (lumi::Size{640, 1136}));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.dataDir.empty());
}

TEST(AppProgramOptions, ReadsEveryOption) {
    // Mixes both spellings of a value, the next word and the part after an equals sign. The seed
    // is the largest that fits 32 bits; the table of errors below refuses the next number up.
    ProgramOptions options = parsed({"--frame", "768x1024", "--data-dir", "d", "--headless",
                                     "--frames=60", "--seed", "4294967295", "--script", "s.txt"});
    EXPECT_EQ(options.frame, (lumi::Size{768, 1024}));
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 60);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.scriptFile, "s.txt");
}

struct BadCommandLine {
    std::vector<std::string> args;
    // Text the message must contain, not the whole message.
    std::string mentions;
};

// GoogleTest finds this by argument-dependent lookup and shows a case as its words instead of raw
// bytes.
void PrintTo(const BadCommandLine& line, std::ostream* out) {
    for (const auto& arg : line.args) {
        *out << arg << ' ';
    }
}

class AppProgramOptionsErrors : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(AppProgramOptionsErrors, NameTheProblemOnOneLine) {
    auto result = parseProgramOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    const std::string message = std::get<UsageError>(result).what();
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    // User input is quoted in the message, so a line break inside it has to come out escaped.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Several rows sit just past a limit or are well formed but senseless: 0x100 reads as a size of no
// width, and 4294967296 is one more than the largest seed. The value with a line break must be
// shown as '1\x0a2', and the 100,000 dashes must be cut, ending in dots.
INSTANTIATE_TEST_SUITE_P(Table, AppProgramOptionsErrors,
                         ::testing::Values(BadCommandLine{{"--bogus"}, "--bogus"},
                                           BadCommandLine{{"--frame"}, "--frame wants a value"},
                                           BadCommandLine{{"--frame", "640"}, "640"},
                                           BadCommandLine{{"--frame", "0x100"}, "0x100"},
                                           BadCommandLine{{"--frame", "640x-1"}, "640x-1"},
                                           BadCommandLine{{"--frame", "64.5x100"}, "64.5x100"},
                                           BadCommandLine{{"--frames", "0"}, "--frames"},
                                           BadCommandLine{{"--frames", "ten"}, "ten"},
                                           BadCommandLine{{"--seed", "-1"}, "-1"},
                                           BadCommandLine{{"--seed", "4294967296"}, "4294967296"},
                                           BadCommandLine{{"--script="}, "--script"},
                                           BadCommandLine{{"--headless=yes"}, "--headless=yes"},
                                           BadCommandLine{{"--frames", "1\n2"}, "'1\\x0a2'"},
                                           BadCommandLine{{std::string(100'000, '-')}, "---...'"}));

// The line is read from the left: a value is whatever word follows its
// option, and the first word that cannot be read is the one named.
TEST(AppProgramOptionsErrors, TheFirstWordThatCannotBeReadIsNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The whole message is compared, because two rows hold the same two mistakes in opposite order
    // and only the full text shows which one was reported.
    const Case cases[] = {
        {{"--frame", "--headless"},
         "--frame wants WIDTHxHEIGHT in pixels, like 640x1136, not '--headless'"},
        {{"--seed", "x", "--bogus"}, "--seed wants a whole number from 0 to 4294967295, not 'x'"},
        {{"--bogus", "--seed", "x"}, "unknown option '--bogus' (see --help)"},
        {{"--headless", "up"}, "unknown option 'up' (see --help)"},
        {{"-h=1"}, "unknown option '-h=1' (see --help)"},
        {{"--frames", "5", "--data-dir"}, "--data-dir wants a value"},
        {{"--data-dir="}, "--data-dir wants a folder"},
    };
    for (const Case& c : cases) {
        auto result = parseProgramOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << c.message;
        EXPECT_STREQ(std::get<UsageError>(result).what(), c.message.c_str());
    }
}

TEST(AppProgramOptions, TheLastOfARepeatedOptionHolds) {
    // The -h in the middle does not stop the reading: the seed after it is still taken.
    ProgramOptions options = parsed({"--frames", "5", "--frames=6", "-h", "--seed", "1"});
    EXPECT_EQ(options.frames, 6);
    EXPECT_TRUE(options.help);
    EXPECT_EQ(options.seed, 1u);
}

TEST(AppProgramOptionsErrors, AHugeValueIsCutInTheMessage) {
    auto result = parseProgramOptions({"--seed", std::string(10'000'000, '9')});
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    // Ten million digits go in, yet the message has to stay under 120 characters.
    EXPECT_LT(std::string(std::get<UsageError>(result).what()).size(), 120u);
}

// A page's player typed a query, not a command line: its problems name the
// parameter, and only what a page may set is taken.
TEST(AppPageQuery, TakesItsThreeParametersAndLeavesTheRest) {
    // Names outside the three are passed over without a look at their values: the empty data-dir
    // is no error here, though "--data-dir=" is one on the command line, and frame leaves the
    // default size in place.
    auto result = parsePageQuery({{"today", "2026-12-24"},
                                  {"seed", "7"},
                                  {"start-level", "2:1"},
                                  {"utm_source", "x"},
                                  {"frame", "1x1"},
                                  {"data-dir", ""}});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(result))
        << std::get<UsageError>(result).what();
    const ProgramOptions& options = std::get<ProgramOptions>(result);
    // Years count from 1900 and months from 0, so 2026-12-24 becomes 126, 11, 24.
    EXPECT_EQ(options.today, (LocalDate{126, 11, 24}));
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.startLevel->category, 2);
    EXPECT_EQ(options.frame, (lumi::Size{640, 1136}));
    EXPECT_TRUE(options.dataDir.empty());
}

TEST(AppPageQuery, AProblemNamesTheQueryParameter) {
    struct Case {
        std::string name, value, message;
    };
    // The rows part bad form from bad meaning: 2026-02-30 is written correctly but is no day, and
    // 1:999 has the right shape but names no level. An empty value counts as a wrong one, not as a
    // parameter left out.
    const std::vector<Case> cases = {
        {"today", "2026-02-30",
         "?today= wants a date as YYYY-MM-DD, like 2026-12-31, not '2026-02-30'"},
        {"today", "", "?today= wants a date as YYYY-MM-DD, like 2026-12-31, not ''"},
        {"seed", "-1", "?seed= wants a whole number from 0 to 4294967295, not '-1'"},
        {"start-level", "1", "?start-level= wants CATEGORY:LEVEL, like 1:3, not '1'"},
        {"start-level", "1:999", "?start-level= wants a level the catalogue has, not '1:999'"},
    };
    for (const Case& c : cases) {
        auto result = parsePageQuery({{c.name, c.value}});
        ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << c.message;
        EXPECT_STREQ(std::get<UsageError>(result).what(), c.message.c_str());
    }
}

}  // namespace
}  // namespace lumidrift
