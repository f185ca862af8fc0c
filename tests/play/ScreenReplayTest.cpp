// Runs the real lumidrift-levels program both ways, replay and replay
// --through-screen, and holds their exit codes and output equal byte for byte:
// the play screen, driven headless as a player drives it, must end every
// input where the rules alone end it.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/AllLevel.h"
#include "engine/LevelSolver.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {

namespace {

using testing::ProgramResult;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> split;
    for (std::string word; in >> word;) {
        split.push_back(word);
    }
    return split;
}

const AllLevel& catalogue() {
    static const AllLevel* levels = [] {
        auto* loaded = new AllLevel;
        loaded->loadData();
        return loaded;
    }();
    return *levels;
}

std::string levelOption(const Category& category, const Level& level) {
    return "--level " + std::to_string(category.id) + ":" + std::to_string(level.id);
}

class ScreenReplay : public ::testing::Test {
  protected:
    // The program's scratch folders go into this test's own folder.
    ProgramResult run(const std::string& arguments) const {
        return testing::runProgram(LUMIDRIFT_LEVELS, words(arguments), directory_.path(),
                                   {"TMPDIR=" + directory_.path().string()});
    }

    // The plain run, once the screen's run has been found to agree with it.
    ProgramResult expectSameBothWays(const std::string& arguments) const {
        ProgramResult plain = run("replay " + arguments);
        ProgramResult screen = run("replay --through-screen " + arguments);
        EXPECT_EQ(screen.exitCode, plain.exitCode) << arguments;
        EXPECT_EQ(screen.out, plain.out) << arguments;
        EXPECT_EQ(screen.err, plain.err) << arguments;
        return plain;
    }

    const std::filesystem::path& directory() const { return directory_.path(); }

  private:
    TempFolder directory_;
};

std::vector<int> categoryIds() {
    std::vector<int> ids;
    for (const Category* category : catalogue().categories) {
        ids.push_back(category->id);
    }
    return ids;
}

class ScreenReplayOfSolutions : public ScreenReplay, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenReplayOfSolutions, AgreesOnEveryLevelsSolution) {
    for (const Category* category : catalogue().categories) {
        if (category->id != GetParam()) {
            continue;
        }
        for (const Level* level : category->levels) {
            SolveResult solved =
                solveLevel(Board::fromMap(level->map, level->rows, level->columns));
            ASSERT_TRUE(solved.solvable) << level->id;
            std::string arguments = levelOption(*category, *level);
            for (Direction swipe : solved.solution) {
                arguments += " " + std::string(directionWord(swipe));
            }
            ProgramResult plain = expectSameBothWays(arguments);
            // The solution really ends in the win, so the win popup was read.
            EXPECT_NE(plain.out.rfind("\"won\": true"), std::string::npos) << arguments;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ScreenReplayOfSolutions, ::testing::ValuesIn(categoryIds()));

// One random player: a level of the catalogue, a stock, the switch, and up to
// twenty inputs in which undo comes up as often as any swipe.
std::string randomReplay(std::mt19937& random) {
    std::vector<const Level*> levels;
    std::vector<const Category*> owners;
    for (const Category* category : catalogue().categories) {
        for (const Level* level : category->levels) {
            levels.push_back(level);
            owners.push_back(category);
        }
    }
    std::size_t pick = std::uniform_int_distribution<std::size_t>(0, levels.size() - 1)(random);
    std::string arguments = levelOption(*owners[pick], *levels[pick]);
    arguments += " --undos " + std::to_string(std::uniform_int_distribution<int>(0, 3)(random));
    arguments += std::bernoulli_distribution(0.8)(random) ? "" : " --swipe-to-undo off";
    const char* words[] = {"up", "down", "left", "right", "undo"};
    int count = std::uniform_int_distribution<int>(1, 20)(random);
    for (int i = 0; i < count; ++i) {
        arguments += std::string(" ") + words[std::uniform_int_distribution<int>(0, 4)(random)];
    }
    return arguments;
}

class ScreenReplayOfRandomPlayers : public ScreenReplay,
                                    public ::testing::WithParamInterface<int> {};

TEST_P(ScreenReplayOfRandomPlayers, AgreeWithPlainReplay) {
    constexpr int kPlayersPerBatch = 50;
    std::string everything;
    for (int player = 0; player < kPlayersPerBatch; ++player) {
        std::mt19937 random(static_cast<unsigned>(GetParam() * kPlayersPerBatch + player));
        everything += expectSameBothWays(randomReplay(random)).out;
    }
    // The batch has met the popups that the screen must close to go on.
    EXPECT_NE(everything.find("You can't undo anymore"), std::string::npos);
    EXPECT_NE(everything.find("You can disable swipe backward"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeded, ScreenReplayOfRandomPlayers, ::testing::Range(0, 6));

TEST_F(ScreenReplay, AgreesOnAChainThatNeverEnds) {
    ProgramResult plain =
        expectSameBothWays("--rows 4 --columns 4 --map 0947042006080001 up right up");
    EXPECT_EQ(plain.exitCode, 3);
    EXPECT_FALSE(plain.out.empty());
}

TEST_F(ScreenReplay, AgreesOnEveryUsageError) {
    const char* refused[] = {"--rows 2 --columns 2 --map 001",
                             "--rows 2 --columns 2 --map 0000",
                             "--rows 2 --columns 2 --map 00x1",
                             "--level 1:1 right jump",
                             "--level 1:1 --speed 3 right",
                             "--level 1:1 --undos",
                             "--level 1:1 --undos many",
                             "--level 1:1 --undos 10000000",
                             "--level 1:1 --swipe-to-undo maybe",
                             "--level 1:26 right",
                             "--level one right",
                             "right",
                             "--level 1:1 --map 0001 right"};
    for (const char* arguments : refused) {
        EXPECT_EQ(expectSameBothWays(arguments).exitCode, 2) << arguments;
    }
}

TEST_F(ScreenReplay, LeavesNoScratchFolderBehind) {
    ProgramResult screen = run("replay --through-screen --level 1:1 right left undo");
    EXPECT_EQ(screen.exitCode, 0) << screen.err;
    // Only what the run's output was collected in.
    for (const auto& entry : std::filesystem::directory_iterator(directory())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".program-", 0), 0u) << entry.path();
    }
}

TEST_F(ScreenReplay, NeedsTheResourcesOnlyToGoThroughTheScreen) {
    // A copy of the program with no res folder beside it.
    std::filesystem::path alone = directory() / "alone";
    std::filesystem::create_directories(alone);
    std::filesystem::copy_file(LUMIDRIFT_LEVELS, alone / "lumidrift-levels");
    std::vector<std::string> replay{"replay", "--level", "1:1", "right"};
    ProgramResult plain = testing::runProgram((alone / "lumidrift-levels").string(), replay, alone);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    replay.push_back("--through-screen");
    ProgramResult screen =
        testing::runProgram((alone / "lumidrift-levels").string(), replay, alone);
    EXPECT_EQ(screen.exitCode, 1);
    EXPECT_EQ(screen.out, "");
    EXPECT_EQ(screen.err,
              "lumidrift-levels: cannot find the game's res folder beside the program\n");
}

}  // namespace
}  // namespace lumidrift
