// Runs the real lumidrift-levels program and checks its exit codes and its
// output, byte for byte where the format is fixed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "testing/TempFolder.h"

namespace lumidrift {

namespace {

// Holds one finished run of the tool. The exit code is -1 when the shell itself did not exit
// normally, a value no test here expects, so such a run fails the comparison.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

class RulesLevelTool : public ::testing::Test {
  protected:
    // Sends both output streams to files in the test's own folder and reads them back as strings.
    // Only the paths are quoted: the arguments go to the shell as they stand, so it splits them at
    // blanks and would act on characters such as * or $. A second run in the same test overwrites
    // the files, but earlier results keep their own text.
    ToolRun run(const std::string& arguments) {
        std::filesystem::path out = directory_.path() / "out";
        std::filesystem::path err = directory_.path() / "err";
        std::string command = std::string("'") + LUMIDRIFT_LEVELS + "' " + arguments + " >'" +
                              out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        // std::system answers a wait status, not an exit code, and WEXITSTATUS means something
        // only once WIFEXITED holds.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }

  private:
    TempFolder directory_;
};

// Counts newline characters, so a last line without one is not counted. A count of 1 for an error
// therefore also checks that the message ends its line.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(RulesLevelTool, ReplayPrintsOneObjectPerInputInTheFixedFormat) {
    ToolRun result = run("replay --level 1:1 right up down");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // The dot starts at row 5, column 0 and leaves 'd' on the cells it has covered. Each entry of
    // "lines" gives from row, from column, to row, to column and the segment's counter. The win
    // raises the undo stock from 5 to 6.
    const std::string expected =
        R"({"input": "right", "dot": [5, 4], "lines": [[5, 0, 5, 4, 0]], "board": [["0", "0", "0", "0", "1"], ["0", "0", "0", "2", "0"], ["0", "0", "0", "0", "0"], ["0", "2", "0", "0", "0"], ["0", "0", "2", "0", "0"], ["d", "d", "d", "d", "d"]], "undos": 5, "won": false, "sounds": ["move"], "popups": []})"
        "\n"
        R"({"input": "up", "dot": [0, 4], "lines": [[5, 0, 5, 4, 0], [5, 4, 0, 4, 0]], "board": [["0", "0", "0", "0", "1"], ["0", "0", "0", "2", "d"], ["0", "0", "0", "0", "d"], ["0", "2", "0", "0", "d"], ["0", "0", "2", "0", "d"], ["d", "d", "d", "d", "d"]], "undos": 6, "won": true, "sounds": ["move", "win"], "popups": ["WIN"]})"
        "\n";
    // The input after the win is neither played nor printed.
    EXPECT_EQ(result.out, expected);
}

TEST_F(RulesLevelTool, ReplayOfTheUndoButtonTapsAndTellsThePopups) {
    ToolRun result =
        run("replay --rows 2 --columns 4 --map 00010000 --undos 1 right undo right undo");
    // Two rows of four with the target at the top right: right moves along the bottom row, and
    // undo brings the dot back to (1, 0). The stock of 1 pays for the first undo only, so the
    // second, in all[3], plays the tap without an undo sound and offers more undos.
    EXPECT_EQ(result.exitCode, 0);
    std::istringstream lines(result.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NE(all[1].find(R"("dot": [1, 0], "lines": [])"), std::string::npos) << all[1];
    EXPECT_NE(
        all[1].find(
            R"("undos": 0, "won": false, "sounds": ["tap", "undo"], "popups": ["You can disable swipe backward to undo in setting menu"]})"),
        std::string::npos)
        << all[1];
    EXPECT_NE(
        all[3].find(R"("sounds": ["tap"], "popups": ["You can't undo anymore. Add more Undo ?"]})"),
        std::string::npos)
        << all[3];
}

TEST_F(RulesLevelTool, SwipeToUndoOffKeepsTheTrail) {
    ToolRun result = run("replay --level 1:1 --swipe-to-undo off right left");
    EXPECT_EQ(result.exitCode, 0);
    // Left straight after right would take the move back if swiping did so. With the setting off
    // the dot has to stay at (5, 4).
    EXPECT_NE(result.out.find(R"({"input": "left", "dot": [5, 4])"), std::string::npos);
}

TEST_F(RulesLevelTool, SolvePrintsTheFewestMoves) {
    ToolRun result = run("solve --level 1:1");
    EXPECT_EQ(result.exitCode, 0);
    // The whole line is compared, so the choice between equally short solutions is fixed too. Up
    // then right also wins 1:1 in two moves, yet right then up must be the one printed.
    EXPECT_EQ(result.out,
              "{\"solvable\": true, \"minMoves\": 2, \"solution\": [\"right\", \"up\"], "
              "\"states\": 5, \"deadEnds\": 0, \"explored\": true, \"proven\": true, "
              "\"tileKinds\": \"\"}\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(RulesLevelTool, SolveSaysWhenTheBoundIsReached) {
    ToolRun result = run("solve --rows 3 --columns 3 --map 14000407t");
    // Reaching the bound is no failure: the exit code stays 0 and the notice goes to the error
    // stream, leaving the output parseable. The target lies straight above the start, so one move
    // is proven fewest even though the search did not cover everything.
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    // The other tests use it in the same way.
    EXPECT_EQ(result.out.rfind(R"({"solvable": true, "minMoves": 1, "solution": ["up"], )", 0), 0u)
        << result.out;
    EXPECT_NE(result.out.find(R"("bounded": true, "explored": false, "proven": true)"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(lineCount(result.err), 1);
    EXPECT_NE(result.err.find("reached its bound"), std::string::npos) << result.err;
}

TEST_F(RulesLevelTool, SolveSaysWhenNothingReachesTheTarget) {
    ToolRun result = run("solve --rows 3 --columns 4 --map 002100220000");
    // The target in the top right corner has walls to its left and below, so no slide gets there.
    // That is a valid answer and not an error, hence exit code 0 with null for the moves.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind(R"({"solvable": false, "minMoves": null, "solution": [], )", 0), 0u)
        << result.out;
}

TEST_F(RulesLevelTool, ShowDrawsTheBoardWithItsSolution) {
    ToolRun result = run("show --level 1:1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("6 x 5, The Start 1\n", 0), 0u) << result.out;
    // The first move runs along the bottom row, the second up the right.
    // Either corner first: only the start and the target are on both ways.
    EXPECT_NE(result.out.find("0 0 0 0 1   . . . . 2   + + + + * \n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("0 2 0 0 0   . # . . 2   + . . . + \n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("0 0 0 0 0   @ 1 1 1 1   * + + + + \n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("2 moves: right up\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("states 5 (explored in full), dead ends 0, shortest solutions 2"),
              std::string::npos)
        << result.out;
    // Right right ... wins after one swipe that moves nothing up: half of
    // the first two swipes win, and so on.
    EXPECT_NE(result.out.find("positions 5 (explored in full), dead ends 0, fewest moves 2, "
                              "shortest solutions 2\n"),
              std::string::npos)
        << result.out;
    // The two shortest solutions together run round the whole edge of the 6 x 5 board, which is 18
    // cells. With 3 walls there are 27 open cells, and 18 / 27 gives the 66.7 %.
    EXPECT_NE(result.out.find("a swipe pattern of period 1 or 2 wins, cost 2.0, trap depth 0, "
                              "open cells on some shortest solution 66.7 %\n"),
              std::string::npos)
        << result.out;
}

TEST_F(RulesLevelTool, ShowSaysWhatEachTileKindChanges) {
    // The first Infinity level, as it was given: its pause tile and its
    // down arrow do nothing a player would notice, the stuck tile makes
    // random play dearer, and without the left arrow or the teleports
    // there is no way to the target.
    ToolRun result = run("show --level 5:1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("positions 62 (explored in full), dead ends 17, fewest moves 4, "
                              "shortest solutions 1\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("random win within 50 swipes 8.3 %, a swipe pattern of period 1 or "
                              "2 wins, cost 46.6, trap depth 12, open cells on some shortest "
                              "solution 27.2 %\n"),
              std::string::npos)
        << result.out;
    // The percentages cannot be worked out again from the printed costs, which are rounded: 45.6
    // against 46.6 would give -2.1 %, not -2.2 %.
    EXPECT_NE(result.out.find("without '3': fewest moves 4, shortest solutions the same, cost "
                              "45.6 (-2.2 %): it can go\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("without '5': fewest moves 4, shortest solutions the same, cost "
                              "70.4 (+50.9 %)\n"),
              std::string::npos)
        << result.out;
    // A kind the level cannot do without has no fewest moves and no cost, so dashes stand where
    // the numbers would be.
    EXPECT_NE(result.out.find("without '8': fewest moves -, shortest solutions change, cost - "
                              "(no longer winnable)\n"),
              std::string::npos)
        << result.out;
}

TEST_F(RulesLevelTool, GenerateProposesCheckedLevelsThatItsSeedsGiveAgain) {
    ToolRun result = run("generate --category 1 --level 2 --seed 1 --count 60 --keep 3");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(lineCount(result.out), 3) << result.out;
    std::string first = result.out.substr(0, result.out.find('\n'));
    // The 8 is the length of the searched text, quotes, colon and blank included, so the position
    // is that of the first digit. The seed then runs up to the next comma.
    auto seedAt = first.find("\"seed\": ") + 8;
    std::string seed = first.substr(seedAt, first.find(',', seedAt) - seedAt);
    EXPECT_NE(first.find("\"line\": \"1:2 6x5 "), std::string::npos) << first;
    // Before level 8 The Start has nothing but floor, walls and the target.
    std::string map = first.substr(first.find("1:2 6x5 ") + 8, 30);
    EXPECT_EQ(map.find_first_not_of("012"), std::string::npos) << map;
    EXPECT_NE(first.find(" seed " + seed + "\"}"), std::string::npos) << first;
    // Trying only the seed that was printed must give the same line byte for byte. A candidate may
    // therefore depend on its own seed, but not on the seed the first run began with or on how
    // many were tried.
    ToolRun again = run("generate --category 1 --level 2 --count 1 --seed " + seed);
    EXPECT_EQ(again.out, first + "\n");
    ToolRun few = run("generate --category 1 --level 2 --seed 1 --count 60 --moves 4:5");
    std::istringstream lines(few.out);
    for (std::string line; std::getline(lines, line);) {
        // Both ends of 4:5 are allowed. The comma in the searched text keeps 4 from matching a
        // number such as 40.
        bool inRange = line.find("\"minMoves\": 4,") != std::string::npos ||
                       line.find("\"minMoves\": 5,") != std::string::npos;
        EXPECT_TRUE(inRange) << line;
    }
}

// A designed level's seed gives its map again, and that map passes every
// rule, so the generator keeps it among its candidates.
TEST_F(RulesLevelTool, TheSeedBesideADesignedLevelGivesItsMapAgain) {
    // With a count of 1 just seed 164 is tried, so the map has to come from that seed. The same
    // string is then looked up in the catalogue: a change to the generator that alters what the
    // seed yields breaks the first check, a change to the designed level the second.
    ToolRun result = run("generate --category 1 --level 20 --seed 164 --count 1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string map = "00020000000000000000000222224010000002222000000000200000";
    EXPECT_NE(result.out.find("\"line\": \"1:20 8x7 " + map + " seed 164\"}"), std::string::npos)
        << result.out;
    ToolRun list = run("list");
    EXPECT_NE(list.out.find(R"("level": 20, "rows": 8, "columns": 7, "map": ")" + map + "\""),
              std::string::npos);
}

// Asked for a cost, the generator puts first the candidates that come near
// it: a cheap level for a low cost, a dear one for a high cost.
TEST_F(RulesLevelTool, GenerateAimsAtTheCostAskedFor) {
    // Only one candidate is kept, so the first cost in the output is that of the best one.
    // std::stod reads the number and stops at the character after it. If no cost was printed, the
    // failure is recorded and 0.0 returned, so that nothing is parsed from a position that does
    // not exist.
    auto bestCost = [&](int wanted) {
        ToolRun result =
            run("generate --category 1 --level 6 --seed 1 --count 200 --keep 1 "
                "--cost " +
                std::to_string(wanted));
        auto at = result.out.find("\"cost\": ");
        EXPECT_NE(at, std::string::npos) << result.out;
        return at == std::string::npos ? 0.0 : std::stod(result.out.substr(at + 8));
    };
    // Seed and count are the same in both runs, so the wanted cost alone makes the difference.
    // Only the order of the two costs is checked, not how near each comes to its aim.
    EXPECT_LT(bestCost(10), bestCost(80));
}

TEST_F(RulesLevelTool, ListGivesEveryLevelInCatalogueOrder) {
    ToolRun result = run("list");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(lineCount(result.out), 1);
    EXPECT_EQ(
        result.out.rfind(
            R"([{"category": 1, "name": "The Start", "level": 1, "rows": 6, "columns": 5, "map": "000010002000000020000020000000"}, {"category": 1, "name": "The Start", "level": 2, )",
            0),
        0u);
    EXPECT_NE(
        result.out.find(
            R"({"category": 5, "name": "The Infinity", "level": 1, "rows": 10, "columns": 9, )"),
        std::string::npos);
}

TEST_F(RulesLevelTool, VerifyPassesTheCatalogue) {
    ToolRun result = run("verify");
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out.rfind("category  level  size   minMoves  solutions  positions  deadEnds  "
                               "win50%  cost     trap  used%   tiles     result\n",
                               0),
              0u);
    // These are the figures that show prints for 1:1: 2 moves, 2 solutions, 5 positions, cost 2.0,
    // trap depth 0 and 66.7 % of the open cells.
    EXPECT_NE(result.out.find("1         1      6x5    2         2          5          0         "
                              "100.0   2.0      0     66.7              ok"),
              std::string::npos);
    // Two circles: buried trail is no new position, so the graph is whole.
    std::size_t start25 = result.out.find("1         25     9x8    10        ");
    ASSERT_NE(start25, std::string::npos) << result.out;
    // Cuts the row off at its line end, so that a plus sign in a later row cannot fail the check.
    std::string row = result.out.substr(start25, result.out.find('\n', start25) - start25);
    EXPECT_EQ(row.find("+ "), std::string::npos) << row;
    EXPECT_NE(result.out.find("114 levels checked, 0 failed; 0 levels of the category table are "
                              "not in the catalogue yet\n"),
              std::string::npos);
    // The search is case-sensitive, so the "0 failed" of the summary does not match. The count of
    // 114 above has to change whenever a level joins the catalogue.
    EXPECT_EQ(result.out.find("FAIL"), std::string::npos);
    EXPECT_NE(result.out.find("\nThe Start: fewest moves, median of the first third "),
              std::string::npos);
    EXPECT_NE(result.out.find("\nThe Start: cost, median "), std::string::npos);
}

// The designed levels meet every aim; only the quoted ones may miss some.
// Within each category the fewest moves rise: the median of the last third
// is at least one and a half times that of the first.
TEST_F(RulesLevelTool, DesignedLevelsMeetTheAimsAndGrowHarder) {
    ToolRun result = run("verify");
    // Levels excused from the aims, written CATEGORY:LEVEL just as the loop below builds its
    // names. Their moves still count towards the medians.
    const std::set<std::string> quoted = {"1:1", "1:8", "1:10", "1:13", "1:25", "2:1", "2:3",
                                          "2:5", "2:7", "3:1",  "3:8",  "4:1",  "5:1"};
    std::map<int, std::vector<int>> moves;
    std::istringstream lines(result.out);
    std::string line;
    // Drops the heading, which holds no " ok" and would end the loop below before the first level.
    std::getline(lines, line);
    // Reads the table row by row and stops at the first line without " ok", such as the summary
    // that follows it.
    while (std::getline(lines, line) && line.find(" ok") != std::string::npos) {
        std::istringstream fields(line);
        int category = 0;
        int level = 0;
        std::string size;
        int fewest = 0;
        // The size, such as 6x5, is read only to get past it to the fewest moves in the fourth
        // column.
        fields >> category >> level >> size >> fewest;
        moves[category].push_back(fewest);
        std::string name = std::to_string(category) + ":" + std::to_string(level);
        if (!quoted.contains(name)) {
            EXPECT_EQ(line.find("aims missed"), std::string::npos) << line;
        }
    }
    // Sorts its own copy, so the caller's values stay in catalogue order. An even count takes the
    // mean of the middle two: 2, 3, 5, 8 gives (3 + 5) / 2.0 = 4.0. It needs at least one value,
    // and so each category at least three levels.
    auto median = [](std::vector<int> values) {
        std::sort(values.begin(), values.end());
        std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    };
    // Without this a category missing from the table would simply be skipped by the loop below.
    ASSERT_EQ(moves.size(), 5u);
    for (const auto& [category, all] : moves) {
        // The division rounds down: of the 25 levels in category 1 the first 8 and the last 8 are
        // compared, and the 9 between them are left out.
        std::size_t third = all.size() / 3;
        std::vector<int> first(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(third));
        std::vector<int> last(all.end() - static_cast<std::ptrdiff_t>(third), all.end());
        EXPECT_GE(median(last), 1.5 * median(first)) << "category " << category;
    }
}

TEST_F(RulesLevelTool, BadCommandLinesAreOneLineErrorsWithCodeTwo) {
    // Pairs a command line with a fragment its message must contain, so the rest of the wording
    // may change without touching these cases.
    struct Case {
        const char* arguments;
        const char* names;
    };
    // Several cases sit just beyond a limit: a 2 x 2 map with 3 characters instead of 4, or level
    // 1:26 where the category ends at 25.
    const Case cases[] = {
        {"replay --rows 2 --columns 2 --map 001", "3 characters"},
        {"replay --rows 2 --columns 2 --map 0000", "no target"},
        {"replay --rows 2 --columns 2 --map 00x1", "unknown character 'x'"},
        {"replay --level 1:1 right jump", "unknown input 'jump'"},
        {"replay --level 1:1 --speed 3 right", "unknown option --speed"},
        {"replay --level 1:1 --undos", "--undos needs a value"},
        {"replay --level 1:1 --undos many", "--undos"},
        {"replay --level 1:1 --swipe-to-undo maybe", "on or off"},
        {"replay --level 1:26 right", "no level 1:26"},
        {"replay --level one right", "CATEGORY:LEVEL"},
        {"replay right", "--level"},
        {"replay --level 1:1 --map 0001 right", "either"},
        {"solve --rows 0 --columns 2 --map 01", "--rows"},
        {"solve --level 1:1 up", "takes no inputs"},
        {"list everything", "list takes no arguments"},
        {"verify now", "verify takes no arguments"},
        {"fly", "unknown command 'fly'"},
        {"generate --level 2 --seed 1", "generate needs --category"},
        {"generate --category 9 --level 2 --seed 1", "no category 9"},
        {"generate --category 1 --level 26 --seed 1", "has no level 26"},
        {"generate --category 1 --level 2 --seed -4", "--seed wants a whole number"},
        {"generate --category 1 --level 2 --seed 1 extra", "generate takes no arguments"},
        {"show --level 1:1 up", "show takes no arguments"},
    };
    for (const Case& c : cases) {
        // Replay prints as it goes, so the empty output also shows that the whole line is judged
        // before anything is played: "right jump" must not print the result of right.
        ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_EQ(lineCount(result.err), 1) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find(c.names), std::string::npos) << c.arguments << ": " << result.err;
    }
}

// How options are read off the line, word for word: each is taken by name
// wherever it stands, a value is whatever word follows, and what is left
// over is judged last.
TEST_F(RulesLevelTool, OptionsAreTakenByNameWhereverTheyStand) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Options are taken out one after another. In "--undos --level 1:1 up" the level and its value
    // go first, which leaves 'up' as the word after --undos. A repeated option is reported before
    // its missing value, a bad level before an unknown option, and a word with a single dash
    // counts as an input.
    const Case cases[] = {
        {"replay --level 1:1 --level 1:2 up", "--level is given more than once"},
        {"replay --level 1:1 up --undos 2 --undos", "--undos is given more than once"},
        {"replay --undos --level 1:1 up",
         "--undos wants a whole number from 0 to 999999, not 'up'"},
        {"replay --level --rows 2", "--level wants CATEGORY:LEVEL, as in 1:1, not '--rows'"},
        {"replay --level=1:1 up", "give --level C:L, or all of --rows R --columns C --map MAP"},
        {"replay --bogus --level 1:26 up", "the catalogue holds no level 1:26"},
        {"solve --level 1:1 --bogus", "unknown option --bogus"},
        {"solve --level 1:1 -v", "solve takes no inputs, but was given '-v'"},
        {"list --level 1:1", "unknown option --level"},
    };
    for (const Case& c : cases) {
        ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        // Compares the entire error text, with the program's name in front and the newline at the
        // end, so any extra output there fails too.
        EXPECT_EQ(result.err, "lumidrift-levels: " + std::string(c.message) + "\n") << c.arguments;
    }
}

TEST_F(RulesLevelTool, MissingCommandIsAUsageErrorButHelpIsNot) {
    ToolRun bare = run("");
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err.rfind("usage: lumidrift-levels COMMAND", 0), 0u) << bare.err;
    ToolRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // Both ways print the same text, on the error stream for a missing command and on the normal
    // one for --help. Comparing them with each other leaves the body of the help free to change.
    EXPECT_EQ(help.out, bare.err);
}

TEST_F(RulesLevelTool, EndlessChainIsReportedWithCodeThree) {
    // The first up comes to rest and is printed. The right after it never does, so it gets an
    // error instead of an output line, and the last up is not played. Inputs are numbered from 1
    // in the message.
    ToolRun result = run("replay --rows 4 --columns 4 --map 0947042006080001 up right up");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(lineCount(result.out), 1);
    EXPECT_EQ(lineCount(result.err), 1);
    EXPECT_NE(result.err.find("input 2 (right)"), std::string::npos) << result.err;
}

TEST_F(RulesLevelTool, ReplayRefusesAnUndoStockOutsideItsRange) {
    for (const char* undos : {"2147483647", "1000000", "-1"}) {
        ToolRun result = run(std::string("replay --level 1:1 --undos ") + undos + " right up");
        EXPECT_EQ(result.exitCode, 2) << undos;
        EXPECT_EQ(result.out, "") << undos;
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
        EXPECT_NE(result.err.find("from 0 to 999999"), std::string::npos) << result.err;
    }
    // The largest stock is accepted and stays at 999999 through the win, although a win raises a
    // stock of 5 to 6.
    ToolRun full = run("replay --level 1:1 --undos 999999 right up");
    EXPECT_EQ(full.exitCode, 0) << full.err;
    EXPECT_NE(full.out.find(R"("undos": 999999, "won": true)"), std::string::npos) << full.out;
}

}  // namespace

}  // namespace lumidrift
