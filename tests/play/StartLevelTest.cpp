// Opening a level straight from the command line, for level designers and
// tests.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/cli/ProgramOptions.h"
#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using testing::findNamed;

// A well-formed value whose two numbers name an existing level. The result is a variant, so its
// alternative is asserted before std::get, which throws on the wrong one.
TEST(StartLevelOption, NamesACategoryAndALevelOfTheCatalogue) {
    auto result = parseProgramOptions({"--start-level", "2:1"});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(result));
    const auto& options = std::get<ProgramOptions>(result);
    ASSERT_TRUE(options.startLevel);
    EXPECT_EQ(options.startLevel->category, 2);
    EXPECT_EQ(options.startLevel->level, 1);
    // With no arguments startLevel stays empty, so an absent option cannot be mistaken for a
    // chosen level.
    EXPECT_FALSE(std::get<ProgramOptions>(parseProgramOptions({})).startLevel);
}

struct BadStartLevel {
    const char* value;
    // A piece of the refusal that must appear in it. It tells a malformed value from a well-formed
    // one the catalogue lacks.
    const char* mentions;
};

class StartLevelRefusals : public ::testing::TestWithParam<BadStartLevel> {};

TEST_P(StartLevelRefusals, NameTheProblemOnOneLine) {
    auto result = parseProgramOptions({"--start-level", GetParam().value});
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    const std::string message = std::get<UsageError>(result).what();
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The first four values break the two-number shape and get the expected form named. The last three
// have that shape but find no level, so the message quotes them back; "0:1" is among them because
// categories count from 1.
INSTANTIATE_TEST_SUITE_P(Values, StartLevelRefusals,
                         ::testing::Values(BadStartLevel{"1", "CATEGORY:LEVEL"},
                                           BadStartLevel{"a:1", "CATEGORY:LEVEL"},
                                           BadStartLevel{"1:", "CATEGORY:LEVEL"},
                                           BadStartLevel{"1:2:3", "CATEGORY:LEVEL"},
                                           BadStartLevel{"0:1", "has, not '0:1'"},
                                           BadStartLevel{"1:999", "has, not '1:999'"},
                                           BadStartLevel{"99:1", "has, not '99:1'"}));

// Runs the program headless on level 1 of the first category with the
// script's events and gives back the scene graph its last event dumped into
// "tree.json".
nlohmann::json treeAfter(const std::string& script) {
    TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the program starts.
    std::ofstream(folder.path() / "s.txt") << script;
    auto run = testing::runProgram(
        LUMIDRIFT_PROGRAM,
        {"--headless", "--data-dir", "d", "--start-level", "1:1", "--script", "s.txt"},
        folder.path());
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns the tree.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return testing::readDump(folder.path() / "tree.json");
}

TEST(StartLevelProgram, OpensThePlayScreenOfThatLevel) {
    nlohmann::json tree = treeAfter("2.5 dump tree.json\n");
    const nlohmann::json* level = findNamed(tree, "text_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value("text", ""), "1");
    // The label alone would not show that the board was built, so the dot is looked for too.
    EXPECT_NE(findNamed(tree, "dot"), nullptr);
}

TEST(StartLevelProgram, SolvingItAndTakingNextOpensTheNextLevel) {
    // Right along the bottom row, up onto the target, then "Next" in the
    // win popup, in frame pixels from the top-left corner.
    nlohmann::json tree = treeAfter(
        "2.2 drag 100 600 500 600 0.1\n"
        "2.8 drag 320 800 320 400 0.1\n"
        "3.6 tap 420 668\n"
        "5.5 dump tree.json\n");
    const nlohmann::json* level = findNamed(tree, "text_level");
    ASSERT_NE(level, nullptr);
    // The run began on level 1, so "2" needs both slides, the win and the tap to have worked.
    EXPECT_EQ(level->value("text", ""), "2");
}

TEST(StartLevelProgram, ALevelThatDoesNotExistStopsWithExitCode2) {
    TempFolder folder;
    auto run = testing::runProgram(LUMIDRIFT_PROGRAM,
                                   {"--headless", "--frames", "2", "--start-level", "1:999"},
                                   folder.path());
    EXPECT_EQ(run.exitCode, 2);
    // The whole error output is compared, so one extra line of logging fails this test as well.
    EXPECT_EQ(run.err, "lumidrift: --start-level wants a level the catalogue has, not '1:999'\n");
}

}  // namespace
}  // namespace lumidrift
