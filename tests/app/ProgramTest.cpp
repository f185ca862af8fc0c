// Drives the real program from outside, as a user or a script would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "testing/TempFolder.h"
#include "tests/backends/FileSizeLimit.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using lumidrift::testing::findNamed;
using lumidrift::testing::readDump;
using lumidrift::testing::runProgram;

// The program runs inside the given folder, which is why tests write folder / "s.txt" but pass
// plain "s.txt".
testing::ProgramResult lumidrift(const std::vector<std::string>& args,
                                 const std::filesystem::path& folder) {
    return runProgram(LUMIDRIFT_PROGRAM, args, folder);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any program is started to read it.
    std::ofstream(path) << text;
}

// The PNG header holds the width and height as big-endian numbers.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Eight bytes of signature and eight of chunk length and type come before the width at 16 and
    // the height at 20. Zeroed first, so a missing file gives 0 x 0 and fails the comparison
    // instead of yielding stray numbers.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    auto number = [&](int at) {
        // For a width of 640 the bytes are 0, 0, 2, 128, and 2 * 256 + 128 = 640.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {number(16), number(20)};
}

TEST(AppProgram, HelpAndVersionExitCleanly) {
    TempFolder folder;
    auto help = lumidrift({"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    auto version = lumidrift({"--version"}, folder.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("lumidrift ")) << version.out;
}

struct Refusal {
    std::vector<std::string> args;
    std::string script;  // written to s.txt when not empty
    std::string mentions;
};

// Named by the arguments and, for the cases that share them, what the error
// must name, so each case is its own test to CTest.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    for (const auto& arg : refusal.args) {
        *out << arg << ' ';
    }
    if (!refusal.script.empty()) {
        *out << "naming ";
        // Anything but letters and digits becomes an underscore, so "s.txt:1:" prints as s_txt_1_.
        // The cast is needed because std::isalnum is undefined for negative char values.
        for (char c : refusal.mentions) {
            *out << (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        }
    }
}

// The leading colons matter: inside this namespace a plain testing means lumidrift::testing, not
// GoogleTest's.
class AppProgramRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(AppProgramRefuses, WithOneLineAndExitCode2) {
    TempFolder folder;
    if (!GetParam().script.empty()) {
        writeFile(folder.path() / "s.txt", GetParam().script);
    }
    auto result = lumidrift(GetParam().args, folder.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.starts_with("lumidrift: ")) << result.err;
    // Exactly one line break: the message is ended properly and nothing else, such as a log line,
    // is printed beside it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
}

// Script errors name the file and a line counted from 1, so a good first line followed by a bad
// second gives s.txt:2:. The script with a zero byte is built with its length, 8, since a plain
// literal would end at that byte. The folder "." and the endless /dev/zero must be turned down as
// scripts, not read.
INSTANTIATE_TEST_SUITE_P(
    Table, AppProgramRefuses,
    ::testing::Values(
        Refusal{{"--fullscreen"}, "", "--fullscreen"}, Refusal{{"--frame", "wide"}, "", "wide"},
        Refusal{{"--headless", "--script", "missing.txt"}, "", "missing.txt"},
        Refusal{{"--headless", "--script", "."}, "", "'.'"},
        Refusal{{"--headless", "--script", "s.txt"}, "1 tap 1\n", "s.txt:1:"},
        Refusal{{"--headless", "--script", "s.txt"}, "0 quit\nlater tap 1 2\n", "s.txt:2:"},
        Refusal{{"--headless"}, "", "--frames"},
        Refusal{{"--headless", "--script", "/dev/zero"}, "", "not a regular file"},
        Refusal{{"--headless", "--script", "s.txt"}, "1e20 tap 1 1\n", "86400"},
        Refusal{{"--headless", "--script", "s.txt"}, "0.5 key nosuchkey\n", "'nosuchkey'"},
        Refusal{{"--headless", "--script", "s.txt"}, std::string("1 ju\0mp\n", 8), "\\x00"},
        Refusal{
            {"--headless", "--script", "s.txt"}, "1 " + std::string(10'000'000, 'x'), "xxx...'"}));

// A line's event takes more memory than its text: a script within the size
// cap could otherwise fill a gigabyte before it runs.
TEST(AppProgram, AScriptOfMillionsOfEventsIsRefusedWithoutFillingTheMemory) {
    TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    {
        // The enclosing block closes the stream, so the whole script is on disk before the program
        // reads it.
        std::ofstream script(folder / "s.txt");
        for (int line = 0; line < 4'700'000; ++line) {  // 56 MB
            script << "1 key right\n";
        }
    }
    auto result = lumidrift({"--headless", "--data-dir", "data", "--script", "s.txt"}, folder);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "lumidrift: s.txt:1000001: more than 1000000 events\n");
    // The peak is in kilobytes, so this allows 400 MB.
    EXPECT_LT(result.peakKilobytes, 400 * 1024);
}

TEST(AppProgram, AScriptOfAMillionEventsPlays) {
    TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    {
        std::ofstream script(folder / "s.txt");
        // This line and the 999,999 from the loop, which starts at 1, make exactly a million, the
        // most that is accepted. Quitting at 0 ends the run before the key presses at second 1
        // fall due, so the test is about loading them.
        script << "0 quit\n";
        for (int line = 1; line < 1'000'000; ++line) {
            script << "1 key right\n";
        }
    }
    auto result = lumidrift({"--headless", "--data-dir", "data", "--script", "s.txt"}, folder);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(AppProgram, AScriptThatIsAFifoIsRefusedInsteadOfWaitedFor) {
    TempFolder folder;
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here:
    // a program that simply opened its script would hang.
    ASSERT_EQ(::mkfifo((folder.path() / "s.txt").c_str(), 0600), 0);
    auto result = lumidrift({"--headless", "--script", "s.txt"}, folder.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
}

TEST(AppProgram, RefusalsStayShort) {
    TempFolder folder;
    writeFile(folder.path() / "s.txt", "1 " + std::string(10'000'000, 'x'));
    auto result = lumidrift({"--headless", "--script", "s.txt"}, folder.path());
    // Only the first 200 characters are shown on failure, or a message that was not cut would
    // flood the test's output with ten million.
    EXPECT_LT(result.err.size(), 120u) << result.err.substr(0, 200);
}

TEST(AppProgram, WithoutADisplayTheWindowSaysSoInsteadOfDrawingNowhere) {
    TempFolder folder;
    // The environment handed over names HOME and no display. The command line itself is fine, so
    // the exit code is 1 and not the 2 of a refusal.
    auto result = runProgram(LUMIDRIFT_PROGRAM, {"--data-dir", "data", "--frames", "5"},
                             folder.path(), {"HOME=" + folder.path().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
}

class AppProgramHeadless : public ::testing::Test {
  protected:
    // Must stay above folder, which is initialised from it: members are built in the order they
    // are declared. GoogleTest makes a new fixture for each test, so no test sees another's files.
    TempFolder made_;
    const std::filesystem::path folder = made_.path();

    // Each call overwrites s.txt but keeps the rest of the folder, the data folder included, so a
    // second play in one test starts from what the first left.
    testing::ProgramResult play(const std::string& script, std::vector<std::string> args = {}) {
        writeFile(folder / "s.txt", script);
        args.insert(args.end(), {"--headless", "--data-dir", "data", "--script", "s.txt"});
        return lumidrift(args, folder);
    }
};

TEST_F(AppProgramHeadless, ScriptWritesAScreenshotAndADumpThenEnds) {
    // The frame limit is a backstop: at 60 frames a second it lies at one second, after both
    // events.
    auto result = play("0.5 screenshot shot.png\n0.5 dump tree.json\n", {"--frames", "60"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pngSize(folder / "shot.png"), std::make_pair(640, 1136));
    nlohmann::json tree = readDump(folder / "tree.json");
    EXPECT_EQ(tree["kind"], "Scene");
    const nlohmann::json* title = findNamed(tree, "text_title");
    // The pointer leads into tree and is null when no node has the name, so this has to stop the
    // test before it is dereferenced.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "Lumidrift");
    const nlohmann::json* start = findNamed(tree, "button_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["enabled"], true);
    // Frame pixels from the top-left: the title sits in the upper part.
    EXPECT_LT((*title)["rect"][1].get<double>(), 1136 / 2.0);
}

TEST_F(AppProgramHeadless, FrameOptionSetsTheScreenshotSize) {
    auto result = play("0.1 screenshot shot.png\n", {"--frame", "768x1024"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pngSize(folder / "shot.png"), std::make_pair(768, 1024));
}

TEST_F(AppProgramHeadless, BackgroundFreezesTheScreenUntilForeground) {
    // Both dumps before the foreground line are written while the program is in the background,
    // unlike a screenshot, which cannot be taken then. No quit or frame limit is given: the run
    // ends by itself once the script is done.
    auto result = play(
        "1.0 background\n"
        "1.0 dump before.json\n"
        "2.0 dump during.json\n"
        "2.0 foreground\n"
        "2.5 dump after.json\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto ballX = [&](const char* file) {
        nlohmann::json tree = readDump(folder / file);
        const nlohmann::json* ball = findNamed(tree, "ball");
        // The number is copied out before the local tree goes. A missing ball gives -1; were it
        // missing from all three dumps, the first comparison would pass but the second would fail.
        return ball ? (*ball)["rect"][0].get<double>() : -1;
    };
    EXPECT_EQ(ballX("before.json"), ballX("during.json"));
    EXPECT_NE(ballX("during.json"), ballX("after.json"));
    // The same screen comes back: nothing was rebuilt.
    EXPECT_NE(findNamed(readDump(folder / "after.json"), "text_title"), nullptr);
}

TEST_F(AppProgramHeadless, ScreenshotsAndDumpsMakeTheirFolderAndReportWhatCannotBeWritten) {
    auto result = play("0.1 screenshot no/such/folder/shot.png\n0.1 dump other/tree.json\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "no/such/folder/shot.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other/tree.json"));
    // ...but a path that cannot be a file fails with a clear message.
    std::filesystem::create_directories(folder / "taken.png");
    // A folder now stands where the picture should go, so the file cannot be put there.
    result = play("0.1 screenshot taken.png\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("taken.png"), std::string::npos) << result.err;
}

TEST_F(AppProgramHeadless, AScreenshotTheBackgroundKeepsFromBeingTakenIsAFailure) {
    // Runs once with a frame limit and once without, since the run then ends in a different way
    // and either end has to report the picture still owed.
    for (std::vector<std::string> frames :
         {std::vector<std::string>{"--frames", "60"}, std::vector<std::string>{}}) {
        auto result = play("0.1 background\n0.5 screenshot shot.png\n", frames);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("shot.png"), std::string::npos) << result.err;
    }
}

TEST_F(AppProgramHeadless, AScriptWithAByteOrderMarkRuns) {
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // joined to the text, \xBF would swallow the 0 of 0.1.
    auto result = play(
        "\xEF\xBB\xBF"
        "0.1 dump tree.json\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "tree.json"));
}

// Whatever is in the folder apart from the script and the program's output.
std::vector<std::string> leftIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Goes into subfolders and lists folders too, so a partial file is found at any depth and an
    // emptied folder still shows up by name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        if (name != "s.txt" && !name.starts_with(".program-") && !name.starts_with("data")) {
            names.push_back(name);
        }
    }
    return names;
}

// Each failure is one line of its own among the program's log lines.
void expectOneFailureLineEach(const testing::ProgramResult& result,
                              const std::vector<std::string>& failures) {
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::vector<std::string> errors;
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("[lumidrift] ")) {
            errors.push_back(line);
        }
    }
    // Guards the indexing below. A fatal assertion only returns from this function, so the calling
    // test goes on to its own checks.
    ASSERT_EQ(errors.size(), failures.size()) << result.err;
    for (std::size_t i = 0; i < failures.size(); ++i) {
        // Compares the beginning only, leaving the system's reason at the end of the line free to
        // vary.
        EXPECT_TRUE(errors[i].starts_with("lumidrift: could not write the " + failures[i]))
            << errors[i];
    }
}

TEST_F(AppProgramHeadless, WritesThatFailAreFailuresAndLeaveNothingBehind) {
    // /dev/full fails every write; renaming over it would replace the device.
    auto result = play("0.1 screenshot /dev/full\n0.1 dump /dev/full\n");
    // The order is the one in which the program reports, the dump first although its line comes
    // second in the script; the comparison goes by position, so the list must follow it.
    expectOneFailureLineEach(result, {"dump '/dev/full'", "screenshot '/dev/full'"});
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    // Still a character device, so no ordinary file was renamed over it. The loop then looks for a
    // temporary file left beside it.
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("full.tmp-")) << entry.path();
    }
    // /proc takes no new files, not even from root.
    result = play("0.1 screenshot /proc/shot.png\n0.1 dump /proc/tree.json\n");
    expectOneFailureLineEach(result, {"dump '/proc/tree.json'", "screenshot '/proc/shot.png'"});
    EXPECT_TRUE(leftIn(folder).empty());
}

TEST_F(AppProgramHeadless, AShortWriteIsAFailureAndLeavesNoPartialFile) {
    // Declared outside the block so that it outlives the size limit, which is meant for the
    // program's run and not for the checks after it.
    testing::ProgramResult result;
    {
        // Room for the program's log, not for the picture or the scene graph.
        lumi::testing::FileSizeLimit limit(2048);
        result = play("0.1 screenshot shot.png\n0.1 dump out/tree.json\n");
    }
    expectOneFailureLineEach(result, {"dump 'out/tree.json'", "screenshot 'shot.png'"});
    // The folder made for the dump stays, but neither file is there, not even in part or under a
    // temporary name.
    EXPECT_EQ(leftIn(folder), std::vector<std::string>{"out"});
}

}  // namespace
}  // namespace lumidrift
