/*
 * Turns amounts, numbers and durations into display text, replaces and splits strings, and reads
 * the wall clock. Money goes through two steps: the sign is split off first, then the unsigned
 * size is matched to a unit. Nothing here keeps state between calls, so their order is free.
 */
#include <chrono>

#include "util/Util.h"

namespace lumidrift {

namespace {

struct Scale {
    std::int64_t below;  // this unit is used for values below this bound
    std::int64_t unit;
    const char* suffix;
};

// Each row takes the values below its bound, in whole units.
constexpr Scale wholeUnits[] = {
    {1'000'000, 1'000, " K"},
    {1'000'000'000, 1'000'000, " M"},
    {1'000'000'000'000, 1'000'000'000, " B"},
    {1'000'000'000'000'000, 1'000'000'000'000, " T"},
    {1'000'000'000'000'000'000, 1'000'000'000'000'000, " P"},
};

// Digits are cut, never rounded: 1,999 gives "1.9 K" and 8,999,999 gives "8.9 M".
std::string magnitude(std::uint64_t value) {
    if (value < 1'000) {
        return std::to_string(value);
    }
    if (value < 10'000) {
        return std::to_string(value / 1'000) + "." + std::to_string(value / 100 % 10) + " K";
    }
    // The one-decimal millions end at 8,999,999, a million below where the
    // thousands pattern would put them.
    if (value >= 1'000'000 && value < 9'000'000) {
        return std::to_string(value / 1'000'000) + "." + std::to_string(value / 100'000 % 10) +
               " M";
    }
    // The first matching row wins, so the bounds must stay in ascending order.
    for (const Scale& scale : wholeUnits) {
        if (value < static_cast<std::uint64_t>(scale.below)) {
            return std::to_string(value / static_cast<std::uint64_t>(scale.unit)) + scale.suffix;
        }
    }
    return std::to_string(value / 1'000'000'000'000'000'000ULL) + " Z";
}

std::string twoDigits(std::int64_t part) {
    std::string digits = std::to_string(part);
    return digits.size() == 1 ? "0" + digits : digits;
}

}  // namespace

std::string Util::formatMoney(std::int64_t value) {
    // Work on the magnitude unsigned, so the most negative value has one too.
    std::uint64_t size =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-" : "") + magnitude(size);
}

void Util::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    // The search resumes after the inserted text, so replacing "a" with "aa" terminates.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::vector<std::string> Util::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is kept even when empty: "a,,b" gives three pieces, and an
    // empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

bool Util::startWith(std::string text, std::string prefix) {
    return text.starts_with(prefix);
}

std::string Util::formatNumber(float value) {
    return to_string_with_precision(value, 1);
}

std::string Util::formatUFOTime(float value) {
    return to_string_with_precision(value, 3);
}

// Hours don't roll over into days: 3,725 gives "01:02:05", 360,000 gives "100:00:00".
std::string Util::formatTime(std::int64_t seconds) {
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" +
           twoDigits(seconds % 60);
}

// Milliseconds, whereas formatTime takes seconds; the system clock can be adjusted, so a later
// call may return less.
std::int64_t Util::getCurrentTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace lumidrift
