/*
 * Checks the --today option from its text to its effect. The first tests call the date parser and
 * the option parser directly; the later ones start the program and read its exit code, error text
 * and settings file. Launches that share a folder share the stored day and stock, so their order
 * decides which of them grants a bonus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/DateOption.h"
#include "app/cli/ProgramOptions.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

TEST(MenusTodayOption, TakesRealCalendarDaysInTheSettingsEncoding) {
    struct Case {
        const char* text;
        LocalDate date;
    };
    // The year is stored less 1900 and the month less 1, so 2026-12-31 gives 126, 11, 31. 2000 is
    // a leap year because 400 divides it, and 1900-01-01 is the earliest day taken here.
    for (const Case& c : {Case{"2026-12-31", {126, 11, 31}}, Case{"2027-01-01", {127, 0, 1}},
                          Case{"2024-02-29", {124, 1, 29}}, Case{"2000-02-29", {100, 1, 29}},
                          Case{"1900-01-01", {0, 0, 1}}}) {
        SCOPED_TRACE(c.text);
        auto parsed = parseIsoDate(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.date);
    }
}

TEST(MenusTodayOption, RefusesWhatIsNoDay) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. Fields have fixed widths
    // and hold digits only: a short month, a sign or a trailing letter is refused, not skipped.
    for (const char* text :
         {"", "2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-12-00",
          "2026-1-01", "26-12-31", "2026-12-31x", "2026/12/31", "1899-12-31", "abcd-ef-gh",
          "+026-12-31", "2026-12--1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseIsoDate(text).has_value());
    }
}

TEST(MenusTodayOption, ABadDateIsAOneLineUsageError) {
    auto parsed = parseProgramOptions({"--today", "2026-02-30"});
    // A refusal comes back as a value, not an exception; get_if gives null if the options were
    // accepted.
    auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->what(),
                 "--today wants a date as YYYY-MM-DD, like 2026-12-31, not '2026-02-30'");
    auto good = parseProgramOptions({"--today=2026-12-24"});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(good));
    EXPECT_EQ(std::get<ProgramOptions>(good).today, (LocalDate{126, 11, 24}));
    // Without the option the date stays empty, which is distinct from any real day.
    EXPECT_FALSE(std::get<ProgramOptions>(parseProgramOptions({})).today.has_value());
}

std::string settingsText(const std::filesystem::path& folder) {
    std::ifstream in(folder / "data" / "settings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three frames are enough for the title to open and the bonus to be stored, and the run then ends
// without a script.
testing::ProgramResult launchOn(const std::filesystem::path& folder, const std::string& day) {
    return testing::runProgram(
        LUMIDRIFT_PROGRAM, {"--headless", "--data-dir", "data", "--frames", "3", "--today", day},
        folder);
}

// The stock goes 5, 5, 10: a bonus on the first launch, none on the same day again, and one more
// on 1 January, whose year is stored as 127.
TEST(MenusTodayOption, TheProgramGrantsTheBonusByTheGivenDay) {
    TempFolder folder;
    ASSERT_EQ(launchOn(folder.path(), "2026-12-31").exitCode, 0);
    EXPECT_NE(settingsText(folder.path()).find("\"num_of_undo\": 5"), std::string::npos);
    ASSERT_EQ(launchOn(folder.path(), "2026-12-31").exitCode, 0);
    EXPECT_NE(settingsText(folder.path()).find("\"num_of_undo\": 5"), std::string::npos);
    ASSERT_EQ(launchOn(folder.path(), "2027-01-01").exitCode, 0);
    EXPECT_NE(settingsText(folder.path()).find("\"num_of_undo\": 10"), std::string::npos);
    EXPECT_NE(settingsText(folder.path()).find("\"saved_year\": 127"), std::string::npos);
}

TEST(MenusTodayOption, TheProgramStopsOnABadDateWithExitCode2) {
    TempFolder folder;
    auto result = launchOn(folder.path(), "2026-12-32");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "lumidrift: --today wants a date as YYYY-MM-DD, like 2026-12-31, not '2026-12-32'\n");
    // The date is refused before the program stores anything in its data folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "settings.json"));
}

}  // namespace
}  // namespace lumidrift
