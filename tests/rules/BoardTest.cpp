/*
 * Exercises the board, the cell codes, the map check and the trail as plain data, with no swipe
 * played. A test builds a small board or trail, applies a few operations in order and reads the
 * result back as code texts, cell indexes or segment numbers. Cells are given as {row, column}
 * counted from the first character of the map, and the dot starts on the first cell of the last
 * row. A code tells both which tile a cell holds and whether the trail covers it, so marking,
 * clearing, opening and closing all show up as a change of text, such as "l" to "0l" to "d0l".
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/MapCheck.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

std::string textAt(const Board& board, int row, int column) {
    return std::string(codeText(board.code({row, column})));
}

// Character i of the map is row i / 5, column i % 5. The target at 4 is therefore (0, 4), and the
// walls at 8, 16 and 22 are (1, 3), (3, 1) and (4, 2).
TEST(RulesBoard, IsBuiltFromTheMapRowByRow) {
    Board board = Board::fromMap("000010002000000020000020000000", 6, 5);
    EXPECT_EQ(board.startCell(), (CellIndex{5, 0}));
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
            std::string expected = "0";
            if (row == 0 && column == 4) {
                expected = "1";
            } else if ((row == 1 && column == 3) || (row == 3 && column == 1) ||
                       (row == 4 && column == 2)) {
                expected = "2";
            }
            EXPECT_EQ(textAt(board, row, column), expected) << row << ", " << column;
        }
    }
}

TEST(RulesBoard, LargestBoardStartsOnItsBottomLeftCell) {
    // Row 0 takes the thirteen different map characters and 13 * 13 floor cells follow, which
    // makes the 182 cells of a 14 x 13 board.
    std::string map = "1234567890tkl" + std::string(13 * 13, '0');
    Board board = Board::fromMap(map, 14, 13);
    EXPECT_EQ(board.startCell(), (CellIndex{13, 0}));
    for (int column = 0; column < 13; ++column) {
        EXPECT_EQ(textAt(board, 0, column), std::string(1, map[static_cast<std::size_t>(column)]));
    }
    // Bounds are exclusive at the top: (13, 12) is the last cell, and one step further in either
    // direction is off the board.
    EXPECT_TRUE(board.isOnBoard({13, 12}));
    EXPECT_FALSE(board.isOnBoard({14, 0}));
    EXPECT_FALSE(board.isOnBoard({0, 13}));
    EXPECT_FALSE(board.isOnBoard({-1, 0}));
}

TEST(RulesCellCode, TransitionsFollowTheTable) {
    struct Case {
        CellCode before;
        const char* text;
        CellCode marking;
        CellCode unmarking;
        CellCode opening;
        CellCode closing;
    };
    using C = CellCode;
    // A closed lock cannot be marked, so it has to be opened before the trail can cover it.
    // Closing turns an open lock back into "l" but leaves a visited one as it is, and unmarking
    // that one gives "0l", not "l". Tiles from the target down stay the same under all four
    // operations.
    const Case cases[] = {
        {C::Floor, "0", C::Visited, C::Floor, C::Floor, C::Floor},
        {C::Visited, "d", C::Visited, C::Floor, C::Visited, C::Visited},
        {C::Key, "k", C::VisitedKey, C::Key, C::Key, C::Key},
        {C::VisitedKey, "dk", C::VisitedKey, C::Key, C::VisitedKey, C::VisitedKey},
        {C::Lock, "l", C::Lock, C::Lock, C::OpenLock, C::Lock},
        {C::OpenLock, "0l", C::VisitedOpenLock, C::OpenLock, C::OpenLock, C::Lock},
        {C::VisitedOpenLock, "d0l", C::VisitedOpenLock, C::OpenLock, C::VisitedOpenLock,
         C::VisitedOpenLock},
        {C::Target, "1", C::Target, C::Target, C::Target, C::Target},
        {C::Wall, "2", C::Wall, C::Wall, C::Wall, C::Wall},
        {C::Pause, "3", C::Pause, C::Pause, C::Pause, C::Pause},
        {C::Circle, "4", C::Circle, C::Circle, C::Circle, C::Circle},
        {C::Stuck, "5", C::Stuck, C::Stuck, C::Stuck, C::Stuck},
        {C::ForceUp, "6", C::ForceUp, C::ForceUp, C::ForceUp, C::ForceUp},
        {C::ForceRight, "9", C::ForceRight, C::ForceRight, C::ForceRight, C::ForceRight},
        {C::Teleport, "t", C::Teleport, C::Teleport, C::Teleport, C::Teleport},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeText(c.before), c.text);
        EXPECT_EQ(marked(c.before), c.marking) << c.text;
        EXPECT_EQ(unmarked(c.before), c.unmarking) << c.text;
        EXPECT_EQ(opened(c.before), c.opening) << c.text;
        EXPECT_EQ(closed(c.before), c.closing) << c.text;
    }
    EXPECT_NE(codeText(C::OpenLock), codeText(C::Floor));
}

TEST(RulesCellCode, MapCharactersAreTheCodesOfTheFirstGroup) {
    for (char c : std::string_view("0123456789tkl")) {
        // Stops here when there is no code, since the next line dereferences the optional.
        ASSERT_TRUE(codeOfMapCharacter(c).has_value()) << c;
        EXPECT_EQ(codeText(*codeOfMapCharacter(c)), std::string(1, c));
    }
    // 'd' is the text of visited floor but not a map character, so a map cannot start with trail
    // on it.
    for (char c : std::string_view("dxT ")) {
        EXPECT_FALSE(codeOfMapCharacter(c).has_value()) << c;
    }
}

TEST(RulesBoard, ChangeLineMarksAndClearsOnlyTrailCells) {
    Board board = boardOf({"30k0l9", "000001"});
    // The locks must open before the line is marked: a closed lock would stay "l" and column 4
    // would not become "d0l".
    board.setLocksOpen(true);
    board.changeLine({0, 0}, {0, 5}, false);
    EXPECT_EQ(textAt(board, 0, 0), "3");
    EXPECT_EQ(textAt(board, 0, 1), "d");
    EXPECT_EQ(textAt(board, 0, 2), "dk");
    EXPECT_EQ(textAt(board, 0, 4), "d0l");
    EXPECT_EQ(textAt(board, 0, 5), "9");
    // Given back to front, the same run.
    board.changeLine({0, 5}, {0, 0}, true);
    EXPECT_EQ(textAt(board, 0, 1), "0");
    EXPECT_EQ(textAt(board, 0, 2), "k");
    // Clearing removes the trail mark and does not touch the lock state, so the lock is still open
    // afterwards.
    EXPECT_EQ(textAt(board, 0, 4), "0l");
    EXPECT_EQ(textAt(board, 1, 5), "1");
}

TEST(RulesBoard, LockUnderTheTrailStaysPassableWhenTheLocksClose) {
    Board board = boardOf({"0l00", "k001"});
    board.setLocksOpen(true);
    board.changeLine({0, 0}, {0, 3}, false);
    board.setLocksOpen(false);
    EXPECT_EQ(textAt(board, 0, 1), "d0l");
    board.changeLine({0, 0}, {0, 3}, true);
    EXPECT_EQ(textAt(board, 0, 1), "0l");
    // The earlier closing passed this cell over because the trail lay on it. It is shut by closing
    // again once the trail is gone: "d0l", then "0l", then "l".
    board.setLocksOpen(false);
    EXPECT_EQ(textAt(board, 0, 1), "l");
    EXPECT_EQ(board.keyCells(), (std::vector<CellIndex>{{1, 0}}));
    EXPECT_EQ(board.lockCells(), (std::vector<CellIndex>{{0, 1}}));
}

TEST(RulesBoard, OnlyWallsAndStuckTilesAreNotMoveable) {
    Board board = boardOf({"0123456789tkl1"});
    for (int column = 0; column < board.columns(); ++column) {
        CellCode code = board.code({0, column});
        // A closed lock counts as moveable here as well. The row holds map characters alone, so
        // visited cells are not covered.
        bool expected = code != CellCode::Wall && code != CellCode::Stuck;
        EXPECT_EQ(board.isMoveableTile({0, column}), expected) << codeText(code);
    }
}

TEST(RulesBoard, FindAnotherTeleportScansRowByRow) {
    Board pair = boardOf({"0t0", "000", "t01"});
    // The scan has to pass over the cell it is asked about. Otherwise the search from (0, 1) would
    // meet that cell first and never get to (2, 0).
    EXPECT_EQ(pair.findAnotherTeleport({0, 1}), (CellIndex{2, 0}));
    EXPECT_EQ(pair.findAnotherTeleport({2, 0}), (CellIndex{0, 1}));
    Board single = boardOf({"0t1"});
    EXPECT_EQ(single.findAnotherTeleport({0, 1}), kNoCell);
}

TEST(RulesMapCheck, NamesTheProblemOfABadMap) {
    struct Case {
        std::string map;
        int rows;
        int columns;
        std::string problem;
    };
    // An empty problem text marks a good map; the others are fragments looked for in the message.
    // The last case has the right length, 0 x 2 = 0 characters, so the row count needs a check of
    // its own.
    const Case cases[] = {
        {"0001", 2, 2, ""},
        {"001", 2, 2, "3 characters, not 2 x 2 = 4"},
        {"00000", 2, 2, "5 characters"},
        {"0000", 2, 2, "no target"},
        {"0x01", 2, 2, "unknown character 'x' at position 1"},
        {"0d01", 2, 2, "unknown character 'd'"},
        {"1101", 2, 2, "3 targets"},
        {"", 0, 2, "at least one row"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = findMapProblem(c.map, c.rows, c.columns);
        if (c.problem.empty()) {
            EXPECT_FALSE(problem.has_value()) << *problem;
        } else {
            ASSERT_TRUE(problem.has_value()) << c.map;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST(RulesTrail, LookupsFindTheNewestMatch) {
    Trail trail;
    trail.addLine({2, 1}, {2, 4});
    // The direction is the one that takes the segment back, not the one it was drawn in. Columns 1
    // to 4 were drawn to the right, so the answer is Left, and the lookup below matches the step
    // {0, -1} and not {0, 1}.
    EXPECT_EQ(getLineDirection(trail.newest()), Direction::Left);
    EXPECT_EQ(trail.findLineByToIndexAndDirection({2, 4}, {0, -1}), 0);
    EXPECT_EQ(trail.findLineByToIndexAndDirection({2, 4}, {0, 1}), Trail::kNoLine);
    trail.addLine({2, 4}, {0, 4});
    // Only the newest segment is looked at.
    EXPECT_EQ(trail.findLineByToIndexAndDirection({2, 4}, {0, -1}), Trail::kNoLine);
    EXPECT_EQ(getLineDirection(trail.newest()), Direction::Down);
    // This segment does not begin where the previous one ended, and the trail accepts the gap. It
    // shares its from cell with segment 0, which lets the next lookup show that the newer one, 2,
    // is found first.
    trail.addLine({2, 1}, {5, 1});
    EXPECT_EQ(trail.findLineByFromIndex({2, 1}), 2);
    EXPECT_EQ(trail.findLineByToIndex({0, 4}), 1);
    EXPECT_EQ(trail.findLineByIndexPosition({2, 1}, {2, 4}), 0);
    // The two ends are compared in order, so a segment is not found by its reverse.
    EXPECT_EQ(trail.findLineByIndexPosition({2, 4}, {2, 1}), Trail::kNoLine);
    trail.undoLastLine();
    EXPECT_EQ(trail.findLineByFromIndex({2, 1}), 0);
}

TEST(RulesTrail, EmptyTrailFindsNothing) {
    Trail trail;
    // Undoing on an empty trail changes nothing, and the lookups answer kNoLine, which
    // isVisibleLine accepts as a line that is not visible.
    trail.undoLastLine();
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(trail.findLineByFromIndex({0, 0}), Trail::kNoLine);
    EXPECT_EQ(trail.findLineByToIndexAndDirection({0, 0}, {0, 1}), Trail::kNoLine);
    EXPECT_FALSE(trail.isVisibleLine(Trail::kNoLine));
}

TEST(RulesTrail, VisibilityCountsPassesAndTheirTakeBacks) {
    MyLine line{{0, 0}, {0, 3}};
    // Passing false lowers the count and true raises it, from 0: two passes and one take-back give
    // -1, still hidden. The second take-back brings it to 0, and the line shows again.
    line.activeTheLine(false);
    line.activeTheLine(false);
    line.activeTheLine(true);
    EXPECT_EQ(line.activeCount, -1);
    EXPECT_FALSE(line.isVisible());
    line.activeTheLine(true);
    EXPECT_TRUE(line.isVisible());
}

TEST(RulesTrail, ContainsBothEndCells) {
    MyLine across{{2, 1}, {2, 4}};
    MyLine down{{0, 3}, {3, 3}};
    EXPECT_TRUE(isLineContainPoint(across, {2, 1}));
    EXPECT_TRUE(isLineContainPoint(across, {2, 4}));
    EXPECT_FALSE(isLineContainPoint(across, {2, 5}));
    // Column 2 lies within the segment's columns, but the row differs; both coordinates have to
    // fit.
    EXPECT_FALSE(isLineContainPoint(across, {1, 2}));
    EXPECT_TRUE(isLineContainPoint(down, {0, 3}));
    EXPECT_TRUE(isLineContainPoint(down, {3, 3}));
    EXPECT_FALSE(isLineContainPoint(down, {4, 3}));
}

}  // namespace

}  // namespace lumidrift
