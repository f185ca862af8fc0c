#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace lumidrift {

// How both programs read their command lines. The words are a list that
// options are taken out of by name, each with the word after it as its
// value, whatever that word is; what is left is the program's to judge. The
// game takes the option that stands first until no word is left, and so
// reads from the left (from a deque, where that costs nothing however long
// the line); the level tool takes a command's options in a fixed order,
// wherever they stand.

// An option taken out of the words.
struct TakenOption {
    // Nothing when the option was the last word.
    std::optional<std::string> value;
};

// Takes the first word that is `option` and the word after it; nothing when
// no word is.
template <typename Words>
std::optional<TakenOption> takeWithValue(Words& words, const std::string& option) {
    auto found = std::find(words.begin(), words.end(), option);
    if (found == words.end()) {
        return std::nullopt;
    }
    TakenOption taken;
    auto after = std::next(found);
    if (after != words.end()) {
        taken.value = *after;
        ++after;
    }
    words.erase(found, after);
    return taken;
}

// Takes the first word that is `flag`; false when no word is.
template <typename Words>
bool takeFlag(Words& words, const std::string& flag) {
    auto found = std::find(words.begin(), words.end(), flag);
    if (found == words.end()) {
        return false;
    }
    words.erase(found);
    return true;
}

template <typename Words>
bool holdsWord(const Words& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A whole number written with digits alone (a minus sign aside) that fits
// Number; nothing for anything else, an empty text or spaces included.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace lumidrift
