/*
 * Checks a date's shape first, then its digits, then the calendar, so each step can rely on the
 * one before.
 */
#include "app/cli/DateOption.h"

namespace lumidrift {

namespace {

// The caller must make sure that from + count stays within the text; a sign or a space fails like
// any other non-digit.
std::optional<int> digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<LocalDate> parseIsoDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto year = digits(text, 0, 4);
    auto month = digits(text, 5, 2);
    auto day = digits(text, 8, 2);
    // The order matters: the month is known to be 1 to 12 before daysInMonth uses it as an index.
    if (!year || !month || !day || *year < 1900 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    // LocalDate counts years from 1900 and months from 0: 2026-12-31 becomes 126, 11, 31.
    return LocalDate{*year - 1900, *month - 1, *day};
}

}  // namespace lumidrift
