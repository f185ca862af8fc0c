/*
 * Checks the shared random generator through its bounds, its seeding and its engine. Each test
 * seeds it first, so a run does not depend on the draws made before it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/Random.h"

namespace {

// A set drops repeats, so the result shows which values came up, not how often.
std::set<int> draws(int min, int max, int times) {
    std::set<int> seen;
    for (int i = 0; i < times; ++i) {
        seen.insert(lumi::random(min, max));
    }
    return seen;
}

TEST(ServicesRandom, DrawsCoverTheWholeRangeWithBothEnds) {
    lumi::seedRandom(7);
    EXPECT_EQ(draws(1, 3, 300), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(draws(-2, 0, 300), (std::set<int>{-2, -1, 0}));
    EXPECT_EQ(draws(5, 5, 20), (std::set<int>{5}));
}

TEST(ServicesRandom, BoundsTheWrongWayRoundGiveTheRangeBetweenThem) {
    lumi::seedRandom(7);
    EXPECT_EQ(draws(3, 1, 300), (std::set<int>{1, 2, 3}));
}

// The distance between these bounds does not fit in an int. Among some four billion values, 100
// draws should hardly ever repeat.
TEST(ServicesRandom, TheWidestRangeStaysInsideIt) {
    lumi::seedRandom(7);
    std::set<int> seen = draws(INT_MIN, INT_MAX, 100);
    EXPECT_GT(seen.size(), 90u);
}

TEST(ServicesRandom, TheSameSeedReplaysTheSameDrawsAndAnotherSeedDoesNot) {
    auto sequence = [](std::uint32_t seed) {
        lumi::seedRandom(seed);
        std::vector<int> drawn;
        for (int i = 0; i < 50; ++i) {
            drawn.push_back(lumi::random(0, 1000));
        }
        return drawn;
    };
    std::vector<int> first = sequence(42);
    EXPECT_EQ(sequence(42), first);
    EXPECT_NE(sequence(43), first);
}

TEST(ServicesRandom, TheGeneratorIsSharedByEveryDraw) {
    lumi::seedRandom(42);
    int fromHelper = lumi::random(0, 1000000);
    lumi::seedRandom(42);
    // Skipping one engine step changes the next draw only if random() takes its numbers from this
    // same engine.
    lumi::randomEngine().discard(1);
    int afterOneStep = lumi::random(0, 1000000);
    EXPECT_NE(fromHelper, afterOneStep);
}

}  // namespace
