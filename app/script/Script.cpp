#include "app/script/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace lumidrift {
namespace {

using Kind = ScriptEvent::Kind;

struct Verb {
    Kind kind;
    std::size_t numbers;  // how many numbers follow the verb
    bool wantsWord;       // a key name or a file follows
    const char* usage;
};

const std::map<std::string, Verb>& verbs() {
    static const std::map<std::string, Verb> table = {
        {"tap", {Kind::Tap, 2, false, "T tap X Y"}},
        {"drag", {Kind::Drag, 5, false, "T drag X1 Y1 X2 Y2 D"}},
        {"key", {Kind::Key, 0, true, "T key NAME"}},
        {"screenshot", {Kind::Screenshot, 0, true, "T screenshot FILE"}},
        {"dump", {Kind::Dump, 0, true, "T dump FILE"}},
        {"background", {Kind::Background, 0, false, "T background"}},
        {"foreground", {Kind::Foreground, 0, false, "T foreground"}},
        {"quit", {Kind::Quit, 0, false, "T quit"}},
    };
    return table;
}

std::optional<double> parseNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

std::variant<ScriptEvent, std::string> parseLine(const std::vector<std::string>& words) {
    auto time = parseNumber(words[0]);
    if (!time || *time < 0) {
        return "the time '" + words[0] + "' is not a number of seconds >= 0";
    }
    if (words.size() < 2) {
        return std::string("a time with no event");
    }
    auto verb = verbs().find(words[1]);
    if (verb == verbs().end()) {
        return "unknown event '" + words[1] + "'";
    }
    const Verb& shape = verb->second;
    std::size_t expected = 2 + shape.numbers + (shape.wantsWord ? 1 : 0);
    if (words.size() != expected) {
        return std::string("expected '") + shape.usage + "'";
    }
    ScriptEvent event;
    event.kind = shape.kind;
    event.time = *time;
    std::vector<double> numbers;
    for (std::size_t i = 0; i < shape.numbers; ++i) {
        auto number = parseNumber(words[2 + i]);
        if (!number) {
            return "'" + words[2 + i] + "' is not a number in '" + shape.usage + "'";
        }
        numbers.push_back(*number);
    }
    if (shape.wantsWord) {
        event.argument = words.back();
    }
    if (shape.numbers >= 2) {
        event.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    }
    if (shape.kind == Kind::Drag) {
        event.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
        event.duration = numbers[4];
        if (event.duration < 0) {
            return std::string("a drag cannot last less than 0 seconds");
        }
    }
    return event;
}

}  // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text,
                                                                const std::string& fileName) {
    std::vector<ScriptEvent> events;
    std::istringstream stream(text);
    int lineNumber = 0;
    for (std::string line; std::getline(stream, line);) {
        ++lineNumber;
        auto words = splitWords(line);
        if (words.empty() || words[0].starts_with("#")) {
            continue;
        }
        auto parsed = parseLine(words);
        if (auto* problem = std::get_if<std::string>(&parsed)) {
            return ScriptError{fileName + ":" + std::to_string(lineNumber) + ": " + *problem};
        }
        auto event = std::get<ScriptEvent>(parsed);
        event.line = lineNumber;
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

std::variant<std::vector<ScriptEvent>, ScriptError> loadScript(const std::string& path) {
    // A folder opens like a file and reads as nothing, so it would pass for
    // an empty script.
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error)) {
        return ScriptError{"cannot read the script file '" + path + "'"};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScript(text.str(), path);
}

}  // namespace lumidrift
