/*
 * Checks how script text becomes a list of timed events, and what is reported when it can't. Most
 * tests hand text straight to parseScript, which returns either the events or a ScriptError; the
 * later ones write real files and go through loadScript, which adds its own refusals by file type
 * and size. One test ties the two together by loading a long file and comparing it, event by
 * event, with the same text parsed whole.
 */
#include "app/script/Script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/input/KeyNames.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using Kind = ScriptEvent::Kind;

// For scripts that should parse. On an error the expectation reports the parser's message, then
// std::get throws, so the test ends there instead of going on with no events.
std::vector<ScriptEvent> parsed(const std::string& text) {
    auto result = parseScript(text, "s.txt");
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(result))
        << std::get<ScriptError>(result).message;
    return std::get<std::vector<ScriptEvent>>(result);
}

TEST(AppScript, ReadsEveryEvent) {
    auto events = parsed(
        "# a comment\n"
        "0.5 tap 320 568\n"
        "\n"
        "1 drag 100 800 500 810.5 0.25\n"
        "2 key right\n"
        "2.5 screenshot out/shot.png\n"
        "2.5 dump tree.json\n"
        "3 background\n"
        "3.5 foreground\n"
        "4 quit\n");
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].kind, Kind::Tap);
    EXPECT_EQ(events[0].from, (lumi::Vec2{320, 568}));
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[1].kind, Kind::Drag);
    EXPECT_EQ(events[1].to, (lumi::Vec2{500, 810.5f}));
    EXPECT_DOUBLE_EQ(events[1].duration, 0.25);
    EXPECT_EQ(events[2].argument, "right");
    EXPECT_EQ(events[3].argument, "out/shot.png");
    EXPECT_EQ(events[4].kind, Kind::Dump);
    EXPECT_EQ(events[5].kind, Kind::Background);
    EXPECT_EQ(events[6].kind, Kind::Foreground);
    EXPECT_EQ(events[7].kind, Kind::Quit);
}

// The dump of b.json stays ahead of a.png since both are at 1 s and the dump was written first;
// the quit, though first in the text, moves to the end.
TEST(AppScript, SortsByTimeKeepingLineOrderAmongEqualTimes) {
    auto events = parsed("2 quit\n1 dump b.json\n1 screenshot a.png\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].argument, "b.json");
    EXPECT_EQ(events[1].argument, "a.png");
    EXPECT_EQ(events[2].kind, Kind::Quit);
}

struct BadLine {
    std::string text;
    std::string mentions;
};

void PrintTo(const BadLine& line, std::ostream* out) {
    *out << '"' << line.text << '"';
}

// Each row holds one faulty line and a piece of text its error message must contain.
class AppScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(AppScriptErrors, NameTheFileTheLineAndTheProblem) {
    auto result = parseScript("0 quit\n" + GetParam().text + "\n", "s.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result));
    const std::string& message = std::get<ScriptError>(result).message;
    EXPECT_TRUE(message.starts_with("s.txt:2: ")) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
}

// Times and durations must be finite and lie between 0 and 86400, so nan, inf and 86400.5 are
// refused. The zero byte needs an explicit length of 7, or the string would stop at "1 ju". The
// byte order mark is a separate literal because the 1 after it would otherwise be read as part of
// the hex escape. Here the mark is on the second line, so it counts as part of the word and is not
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, AppScriptErrors,
    ::testing::Values(
        BadLine{"soon tap 1 2", "soon"}, BadLine{"-1 tap 1 2", "-1"}, BadLine{"1", "no event"},
        BadLine{"1 jump", "jump"}, BadLine{"1 tap 1", "T tap X Y"},
        BadLine{"1 tap 1 2 3", "T tap X Y"}, BadLine{"1 tap one 2", "'one'"},
        BadLine{"1 drag 0 0 1 1", "T drag X1 Y1 X2 Y2 D"},
        BadLine{"1 drag 0 0 1 1 -2", "0 to 86400"}, BadLine{"1 key", "T key NAME"},
        BadLine{"1 screenshot", "T screenshot FILE"}, BadLine{"1 quit now", "T quit"},
        BadLine{"nan quit", "nan"}, BadLine{"inf quit", "inf"}, BadLine{"1e20 tap 1 1", "86400"},
        BadLine{"86400.5 quit", "86400"}, BadLine{"1 drag 0 0 1 1 1e9", "86400"},
        BadLine{"1 tap 1e300 2", "1000000 pixels"},
        BadLine{"0.5 key nosuchkey", "unknown key 'nosuchkey'"}, BadLine{"0.5 key LEFT", "'LEFT'"},
        BadLine{std::string("1 ju\0mp", 7), "'ju\\x00mp'"},
        BadLine{"\xEF\xBB\xBF"
                "1 quit",
                "'\\xef\\xbb\\xbf1'"}));

TEST(AppScript, TakesEveryKeyTheWindowPassesOnAndTheLastSecondOfADay) {
    for (std::string key : {"a", "z", "0", "9"}) {
        EXPECT_EQ(parsed("1 key " + key + "\n").at(0).argument, key);
    }
    for (std::string_view key : lumi::namedKeys) {
        EXPECT_EQ(parsed("1 key " + std::string(key) + "\n").at(0).argument, key);
    }
    // Time and duration are each checked against the limit, not their sum: this drag starts at
    // 86400 s and lasts as long again.
    EXPECT_EQ(parsed("86400 drag 0 0 1 1 86400\n").at(0).time, 86400);
}

TEST(AppScript, ALeadingByteOrderMarkIsSkipped) {
    auto events = parsed(
        "\xEF\xBB\xBF"
        "0.5 tap 1 2\n1 quit\n");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Tap);
}

// The word is ten million characters, yet the whole message must stay under 100, with dots showing
// the cut.
TEST(AppScript, AHugeWordIsCutInTheMessage) {
    auto result = parseScript("1 " + std::string(10'000'000, 'x') + "\n", "s.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result));
    const std::string& message = std::get<ScriptError>(result).message;
    EXPECT_LT(message.size(), 100u) << message;
    EXPECT_NE(message.find("xxx...'"), std::string::npos) << message;
}

TEST(AppScript, MissingFileOrAFolderIsAnError) {
    // A folder opens like a file but reads as nothing, which must not pass
    // for an empty script.
    for (std::string path : {"no/such/script.txt", "."}) {
        auto result = loadScript(path);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << path;
        EXPECT_NE(std::get<ScriptError>(result).message.find("'" + path + "'"), std::string::npos);
    }
}

// Gives the error message, or a marker when the file loads, so that a caller searching for a
// phrase fails with an ordinary mismatch and not an exception.
std::string loadError(const std::string& path) {
    auto result = loadScript(path);
    if (!std::holds_alternative<ScriptError>(result)) {
        return "(loaded)";
    }
    return std::get<ScriptError>(result).message;
}

// An endless device would fill the memory and a FIFO with no writer would
// hold start-up for ever: only a regular file is read.
TEST(AppScript, WhatIsNotARegularFileIsRefusedWithoutReadingIt) {
    TempFolder folder;
    std::filesystem::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo.string()}) {
        EXPECT_NE(loadError(path).find("not a regular file"), std::string::npos) << path;
    }
}

// The file is read a piece at a time: lines that straddle the pieces, ends
// of lines with a carriage return and a last line with no end read as they
// do from the whole text, and an error names its line however far in.
TEST(AppScript, AFileReadInPiecesReadsAsItsWholeText) {
    TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::string text = "\xEF\xBB\xBF# a long script\r\n";
    // Times repeat and run out of order (i % 977 and i % 13), so the comparison also covers
    // sorting and the order kept among equal times. The drag's end carries i, which tells apart
    // drags that share a time. The mix of \r\n, \n and blank lines varies the line ends.
    for (int i = 0; text.size() < 300'000; ++i) {
        text += std::to_string(i % 977) + ".5 drag 1 2 3 " + std::to_string(i) + " 0.25\r\n";
        text += std::to_string(i % 13) + " key " + (i % 2 == 0 ? "left" : "space") + "\n\n";
    }
    text += "86400 quit";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // loadScript opens it. Binary mode keeps the line ends exactly as built.
    std::ofstream(folder / "s.txt", std::ios::binary) << text;
    auto loaded = loadScript((folder / "s.txt").string());
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(loaded))
        << std::get<ScriptError>(loaded).message;
    auto whole = parsed(text);
    const auto& pieces = std::get<std::vector<ScriptEvent>>(loaded);
    // Asserted first, because the loop indexes both lists by the size of one.
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(pieces[i].line, whole[i].line) << i;
        EXPECT_EQ(pieces[i].time, whole[i].time) << i;
        EXPECT_EQ(pieces[i].to, whole[i].to) << i;
        EXPECT_EQ(pieces[i].argument, whole[i].argument) << i;
    }
    EXPECT_EQ(pieces.back().kind, Kind::Quit);

    std::ofstream(folder / "s.txt", std::ios::binary) << text << "\n1 jump\n";
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 2;
    EXPECT_EQ(loadError((folder / "s.txt").string()),
              (folder / "s.txt").string() + ":" + std::to_string(lines) + ": unknown event 'jump'");
}

// The file is one byte over the limit and starts with a valid event, so the refusal comes from its
// size and not from a fault on its first line.
TEST(AppScript, AScriptOver64MegabytesIsRefused) {
    TempFolder folder;
    std::filesystem::path big = folder.path() / "big.txt";
    std::ofstream(big) << "0 quit\n";
    std::filesystem::resize_file(big, 64 * 1024 * 1024 + 1);  // sparse: costs no disk
    EXPECT_NE(loadError(big.string()).find("over 64 MB"), std::string::npos);
}

}  // namespace
}  // namespace lumidrift
