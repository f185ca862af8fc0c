/*
 * Checks how a run's frame times and script become figures, and how the log of frame times is
 * read. Session builds a run of 180 frames, lengthens the chosen ones, and figuresOf() judges the
 * result. Durations come out in milliseconds and moments in seconds. The moments follow from a
 * frame's index at 60 a second, not from its start stamp: frame 90 is at 1.5 s although it is
 * stamped 1530 ms.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/feel/FrameFigures.h"
#include "testing/TempFolder.h"

namespace lumidrift::feel {
namespace {

// One millisecond in the unit of FrameTime's start and end.
constexpr std::int64_t kMs = 1'000'000;

// Three seconds of frames at 60 a second, each 4 ms of work, with some
// frames made longer; swipes start at 1 s, the share at 2 s, and its notice
// goes up 20 frames later.
struct Session {
    std::vector<FrameTime> frames;
    WinsScript script;

    explicit Session(const std::vector<std::pair<int, double>>& longFrames) {
        for (int i = 0; i < 180; ++i) {
            std::int64_t start = i * 17 * kMs;
            frames.push_back({start, start + 4 * kMs});
        }
        frames[140].notice = true;
        for (auto [index, ms] : longFrames) {
            FrameTime& frame = frames[static_cast<std::size_t>(index)];
            // Only the end moves, so a long frame overlaps the starts of those after it: frame 0
            // made 300 ms long ends after frame 17 has started at 289 ms.
            frame.end = frame.start + static_cast<std::int64_t>(ms * kMs);
        }
        // In frames, the first swipe is 60 and the share 120. The notice at frame 140 is thus 20
        // frames after the share, which each case expects.
        script.firstSwipe = 1.0;
        script.share = 2.0;
        script.quit = 2.9;
    }
};

TEST(FeelFigures, FramesAreJudgedBySessionPart) {
    // The worst frame is sought from the first swipe up to the share, the share's frame from there
    // to the notice, inclusive. Drops are counted from the first swipe on, even after the notice,
    // as frame 150 in the last case shows. A frame drops as many as the whole refreshes it fills:
    // 80 ms over 16.67 ms gives 4. A firstDrop of -1 means there was none.
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> longFrames;
        double worst;
        double worstAt;
        double share;
        int shareAfter;
        int dropped;
        double firstDrop;
    };
    const Case cases[] = {
        {"start-up frames count for nothing", {{0, 300}, {59, 30}}, 4, 1.0, 4, 0, 0, -1},
        {"a frame just within a refresh drops none", {{90, 16.6}}, 16.6, 1.5, 4, 0, 0, -1},
        {"a frame over a refresh drops one", {{90, 20}}, 20, 1.5, 4, 0, 1, 1.5},
        {"a frame over two refreshes drops two", {{60, 40}}, 40, 1.0, 4, 0, 2, 1.0},
        {"the share's frames are the share's", {{120, 80}}, 4, 1.0, 80, 0, 4, 2.0},
        {"the share's longest frame is found", {{123, 9}, {131, 12}}, 4, 1.0, 12, 11, 0, -1},
        {"the notice's frame is the share's", {{140, 12}}, 4, 1.0, 12, 20, 0, -1},
        {"frames after the notice are not the share's",
         {{130, 9}, {141, 12}},
         4,
         1.0,
         9,
         10,
         0,
         -1},
        {"play ends before the share", {{119, 25}, {179, 10}}, 25, 119.0 / 60, 4, 0, 1, 119.0 / 60},
        {"the first of two drops is placed",
         {{150, 20}, {100, 20}},
         20,
         100.0 / 60,
         4,
         0,
         2,
         100.0 / 60},
    };
    for (const Case& c : cases) {
        Session session(c.longFrames);
        // The 50 ms after the last frame's end are what the exit figure must report.
        std::int64_t exited = session.frames.back().end + 50 * kMs;
        RunFigures figures = figuresOf(session.frames, session.script, exited);
        EXPECT_DOUBLE_EQ(figures.worstFrame, c.worst) << c.what;
        EXPECT_DOUBLE_EQ(figures.worstFrameAt, c.worstAt) << c.what;
        EXPECT_DOUBLE_EQ(figures.shareFrame, c.share) << c.what;
        EXPECT_EQ(figures.shareFrameAfter, c.shareAfter) << c.what;
        EXPECT_EQ(figures.noticeAfter, 20) << c.what;
        EXPECT_EQ(figures.droppedFrames, c.dropped) << c.what;
        EXPECT_DOUBLE_EQ(figures.firstDropAt, c.firstDrop) << c.what;
        EXPECT_DOUBLE_EQ(figures.normalFrame, 4) << c.what;
        EXPECT_DOUBLE_EQ(figures.exit, 50) << c.what;
    }
}

TEST(FeelFigures, AWinsFrameIsTheLongestNextToItTheMedianOverTheWins) {
    // Wins at frames 75, 90 and 105; frame 98 is near none of them.
    Session session({{73, 12}, {77, 9}, {92, 30}, {98, 50}});
    session.script.wins = {1.25, 1.5, 1.75};
    RunFigures figures = figuresOf(session.frames, session.script, 0);
    // The win at frame 75 takes the longer of frames 73 and 77, 12 ms; the one at 90 takes 30 ms
    // from frame 92; the one at 105 has only 4 ms frames around it. The median of 4, 12 and 30 is
    // 12.
    EXPECT_DOUBLE_EQ(figures.winFrame, 12);
}

TEST(FeelFigures, ARunWithoutAWholeShareHasNoFigures) {
    Session ended({});
    // Frames 0 to 119 remain, so the run stops just before the share's first frame, 120.
    ended.frames.resize(120);
    EXPECT_THROW(figuresOf(ended.frames, ended.script, 0), std::runtime_error);
    // A notice before the share is not the share's.
    Session noNotice({});
    noNotice.frames[140].notice = false;
    noNotice.frames[100].notice = true;
    EXPECT_THROW(figuresOf(noNotice.frames, noNotice.script, 0), std::runtime_error);
}

TEST(FeelFigures, ReadsTheGamesFrameTimes) {
    TempFolder folder;
    // A line holds start and end, then optional words, of which "other" does not set the notice
    // flag.
    writeFile(folder.path() / "frames.txt", "10 14 other\n30 31 other notice\n40 42\n");
    std::vector<FrameTime> frames = readFrameTimes(folder.path() / "frames.txt");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].start, 30);
    EXPECT_EQ(frames[1].end, 31);
    EXPECT_FALSE(frames[0].notice);
    EXPECT_TRUE(frames[1].notice);
    EXPECT_FALSE(frames[2].notice);
}

TEST(FeelFigures, RefusesWhatIsNoFrameTimeLog) {
    TempFolder folder;
    struct Case {
        const char* contents;  // null: the path is a folder
        const char* message;
    };
    // The second case has a good first line, so its message shows that lines are counted from 1.
    // In the fourth the numbers are readable, but the end lies before the start.
    const Case cases[] = {
        {nullptr, "not a regular file"}, {"10 14\n10\n", "line 2 is not"},
        {"10 x14\n", "line 1 is not"},   {"20 14\n", "line 1 is not"},
        {"ten 14\n", "line 1 is not"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = folder.path() / "frames";
        if (c.contents != nullptr) {
            writeFile(file, c.contents);
        } else {
            std::filesystem::create_directory(file);
        }
        try {
            readFrameTimes(file);
            ADD_FAILURE() << "read " << (c.contents ? c.contents : "a folder");
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // The cases share one path, so the folder made by the first must be gone before the next
        // writes a file there.
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace lumidrift::feel
