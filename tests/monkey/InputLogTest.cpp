// A log reads back exactly what was written, so a replay plays the very
// inputs of the run; a file that is not a log is refused in one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/monkey/InputLog.h"

namespace lumidrift::monkey {
namespace {

// Sets only the kind and the time; the other fields keep their defaults until the caller fills
// them.
ScriptEvent made(ScriptEvent::Kind kind, double time) {
    ScriptEvent event;
    event.kind = kind;
    event.time = time;
    return event;
}

// Picks values that a careless format would lose. 4000000000 does not fit a signed 32-bit integer,
// whose limit is 2147483647. 1.0 / 3 and 0.1 + 0.2 need up to 17 digits to come back as the same
// double, the latter being 0.30000000000000004 and not 0.3. One coordinate is negative, and the
// tap and the key share a time, so their order must survive as well.
InputLog sampleLog() {
    InputLog log;
    log.setup.random = 4000000000u;
    log.setup.frame = {768, 1024};
    log.setup.start = LevelChoice{2, 7};
    log.setup.today = {127, 0, 2};
    log.setup.settings = R"({"num_of_undo":3,"sound_on":true})";
    ScriptEvent drag = made(ScriptEvent::Kind::Drag, 1.0 / 3);
    drag.from = {0.1f, 1135.99f};
    drag.to = {-3.25f, 1e-3f};
    drag.duration = 0.1 + 0.2;
    ScriptEvent tap = made(ScriptEvent::Kind::Tap, 2.0 / 3);
    tap.from = {320.5f, 17.125f};
    ScriptEvent key = made(ScriptEvent::Kind::Key, 2.0 / 3);
    key.argument = "backspace";
    log.events = {drag,
                  tap,
                  key,
                  made(ScriptEvent::Kind::Background, 5),
                  made(ScriptEvent::Kind::Foreground, 7.25),
                  made(ScriptEvent::Kind::Quit, 9)};
    log.end = 9.016666666666667;
    return log;
}

TEST(InputLogTest, ReadsBackExactlyWhatWasWritten) {
    InputLog written = sampleLog();
    auto read = parseLog(formatLog(written, "a comment"));
    // The message after << is evaluated only when the check fails, which is when the variant holds
    // the error text; otherwise std::get would throw.
    ASSERT_TRUE(std::holds_alternative<InputLog>(read)) << std::get<std::string>(read);
    const InputLog& log = std::get<InputLog>(read);
    EXPECT_EQ(log.setup.random, written.setup.random);
    EXPECT_EQ(log.setup.frame, written.setup.frame);
    ASSERT_TRUE(log.setup.start);
    EXPECT_EQ(log.setup.start->category, 2);
    EXPECT_EQ(log.setup.start->level, 7);
    EXPECT_EQ(log.setup.today, written.setup.today);
    EXPECT_EQ(log.setup.settings, written.setup.settings);
    // Compared exactly, not within a tolerance, because a slightly different time could move an
    // input to another frame on replay.
    EXPECT_EQ(log.end, written.end);
    // Has to stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(log.events.size(), written.events.size());
    for (std::size_t i = 0; i < log.events.size(); ++i) {
        const ScriptEvent& a = log.events[i];
        const ScriptEvent& b = written.events[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.time, b.time) << i;
        EXPECT_EQ(a.from, b.from) << i;
        EXPECT_EQ(a.to, b.to) << i;
        EXPECT_EQ(a.duration, b.duration) << i;
        EXPECT_EQ(a.argument, b.argument) << i;
    }
}

// An absent start stands for the title screen and an empty settings text for no settings file;
// both must come back as absent, not as some default level or text.
TEST(InputLogTest, TheTitleScreenAndNoSettingsFileReadBack) {
    InputLog written = sampleLog();
    written.setup.start.reset();
    written.setup.settings.clear();
    auto read = parseLog(formatLog(written, "fresh"));
    ASSERT_TRUE(std::holds_alternative<InputLog>(read)) << std::get<std::string>(read);
    EXPECT_FALSE(std::get<InputLog>(read).setup.start);
    EXPECT_TRUE(std::get<InputLog>(read).setup.settings.empty());
}

TEST(InputLogTest, RefusesWhatIsNotALog) {
    // A valid first line and a valid remainder, so that a case can spoil one part and leave the
    // others in order.
    const std::string session = "session random 1 frame 640x1136 start title today 2026-12-26\n";
    const std::string rest = "settings none\n0.5 key up\nend 1\n";
    struct Case {
        std::string text;
        std::string problem;
    };
    // Pairs a log with a piece of the message it should give. 2026-02-30 has the right form but is
    // no day, so the check goes beyond the pattern. The first case is complete up to its missing
    // end line, which is how a log cut short would look.
    const std::vector<Case> cases = {
        {session + "settings none\n0.5 key up\n", "an 'end' line"},
        {"settings none\nend 1\n", "a 'session'"},
        {"session random 1 frame 0x1136 start title today 2026-12-26\n" + rest, "the frame 0x1136"},
        {"session random 1 frame 640x1136 start 2-7 today 2026-12-26\n" + rest, "the start 2-7"},
        {"session random 1 frame 640x1136 start title today 2026-02-30\n" + rest, "2026-02-30"},
        {"session random 1 frame 640x1136\n" + rest, "expected 'session random"},
        {session + "settings none\n0.5 jump\nend 1\n", "unknown event"},
        {session + "settings none\nend soon\n", "the end is not a number"},
    };
    for (const Case& c : cases) {
        auto read = parseLog(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        // Looks for a fragment only, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(std::get<std::string>(read).find(c.problem), std::string::npos)
            << std::get<std::string>(read);
    }
}

// The path "." exists wherever the test runs, so the refusal must come from its being a folder,
// not from its being missing.
TEST(InputLogTest, RefusesAFolderAsALog) {
    auto read = loadLog(".");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_NE(std::get<std::string>(read).find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace lumidrift::monkey
