#include "app/script/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "app/cli/QuotedText.h"
#include "platform/input/KeyNames.h"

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

// A script runs for a day at most, so that a mistyped time cannot keep a
// headless run going for ever; points stay far inside what a float holds.
constexpr double longestTime = 86400;
constexpr double farthestPoint = 1e6;
// File names in messages are cut later than words: they are the user's own.
constexpr std::size_t maximumNameInMessage = 200;

#if defined(__cpp_lib_to_chars)
std::optional<double> readDouble(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}
#else
// Some C++ libraries (LLVM 14's, used for the browser build) have no
// from_chars for double. strtod reads the same decimal numbers, but also a
// leading '+', hexadecimal and words like "inf": those are refused first, so
// a script means the same everywhere. The program never sets a locale, so
// strtod reads '.' as the decimal point.
std::optional<double> readDouble(const std::string& word) {
    bool plainDecimal = !word.empty() && word.front() != '+' &&
                        word.find_first_not_of("0123456789+-.eE") == std::string::npos;
    if (!plainDecimal) {
        return std::nullopt;
    }
    errno = 0;
    char* stop = nullptr;
    double value = std::strtod(word.c_str(), &stop);
    if (errno == ERANGE || stop != word.c_str() + word.size()) {
        return std::nullopt;
    }
    return value;
}
#endif

std::optional<double> parseNumber(const std::string& word, double lowest, double highest) {
    std::optional<double> value = readDouble(word);
    if (!value || !(*value >= lowest && *value <= highest)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> splitWords(std::string_view line) {
    constexpr std::string_view spaces = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (std::size_t start = line.find_first_not_of(spaces); start != std::string_view::npos;) {
        std::size_t end = std::min(line.find_first_of(spaces, start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(spaces, end);
    }
    return words;
}

std::variant<std::vector<double>, std::string> parseNumbers(const std::vector<std::string>& words,
                                                            const Verb& shape) {
    constexpr double largest = std::numeric_limits<double>::max();
    std::vector<double> numbers;
    for (std::size_t i = 0; i < shape.numbers; ++i) {
        auto number = parseNumber(words[2 + i], -largest, largest);
        if (!number) {
            return quotedForMessage(words[2 + i]) + " is not a number in '" + shape.usage + "'";
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// Points are checked before they become floats, which could not hold them all.
std::optional<std::string> placeTouch(ScriptEvent& event, const std::vector<double>& numbers) {
    std::size_t coordinates = event.kind == Kind::Drag ? 4 : numbers.size();
    for (std::size_t i = 0; i < coordinates; ++i) {
        if (std::abs(numbers[i]) > farthestPoint) {
            return std::string("a point lies more than 1000000 pixels from the frame");
        }
    }
    if (coordinates >= 2) {
        event.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    }
    if (event.kind == Kind::Drag) {
        event.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
        event.duration = numbers[4];
        if (event.duration < 0 || event.duration > longestTime) {
            return std::string("a drag lasts from 0 to 86400 seconds");
        }
    }
    return std::nullopt;
}

std::variant<ScriptEvent, std::string> parseLine(const std::vector<std::string>& words) {
    auto time = parseNumber(words[0], 0, longestTime);
    if (!time) {
        return "the time " + quotedForMessage(words[0]) +
               " is not a number of seconds from 0 to 86400";
    }
    if (words.size() < 2) {
        return std::string("a time with no event");
    }
    auto verb = verbs().find(words[1]);
    if (verb == verbs().end()) {
        return "unknown event " + quotedForMessage(words[1]);
    }
    const Verb& shape = verb->second;
    if (words.size() != 2 + shape.numbers + (shape.wantsWord ? 1 : 0)) {
        return std::string("expected '") + shape.usage + "'";
    }
    auto numbers = parseNumbers(words, shape);
    if (auto* problem = std::get_if<std::string>(&numbers)) {
        return *problem;
    }
    ScriptEvent event;
    event.kind = shape.kind;
    event.time = *time;
    if (shape.wantsWord) {
        event.argument = words.back();
    }
    if (shape.kind == Kind::Key && !lumi::isKeyName(event.argument)) {
        return "unknown key " + quotedForMessage(event.argument) +
               " (keys: " + std::string(lumi::keyNamesSummary) + ")";
    }
    if (auto problem = placeTouch(event, std::get<std::vector<double>>(numbers))) {
        return *problem;
    }
    return event;
}

// No script written by hand or by a tool of ours comes near this; the cap
// keeps an endless file such as /dev/zero from filling the memory.
constexpr std::size_t largestScript = 64 * 1024 * 1024;

ScriptError cannotRead(const std::string& path, const std::string& why) {
    return ScriptError{"cannot read the script file " +
                       quotedForMessage(path, maximumNameInMessage) + ": " + why};
}

class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::optional<ScriptError> refuseUnlessSmallRegularFile(const OpenFile& file,
                                                        const std::string& path) {
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        return cannotRead(path, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return cannotRead(path, "not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > largestScript) {
        return cannotRead(path, "over 64 MB");
    }
    return std::nullopt;
}

// Like the size cap, far beyond any script written by hand or by a tool of
// ours; it keeps the events of a script under a hundred megabytes.
constexpr int mostEvents = 1'000'000;

// The events of a script, taken a line at a time so that a file never has to
// be held whole.
class ScriptLines {
  public:
    explicit ScriptLines(const std::string& fileName) : fileName_(fileName) {}

    std::optional<ScriptError> add(std::string_view line) {
        ++lineNumber_;
        if (lineNumber_ == 1 && line.starts_with(byteOrderMark)) {
            line.remove_prefix(byteOrderMark.size());
        }
        auto words = splitWords(line);
        if (words.empty() || words[0].starts_with("#")) {
            return std::nullopt;
        }
        if (events_.size() == mostEvents) {
            return refuse("more than 1000000 events");
        }
        auto parsed = parseLine(words);
        if (auto* problem = std::get_if<std::string>(&parsed)) {
            return refuse(*problem);
        }
        events_.push_back(std::get<ScriptEvent>(parsed));
        events_.back().line = lineNumber_;
        return std::nullopt;
    }

    // Sorting costs a second copy of every event; most scripts come in order.
    std::vector<ScriptEvent> sortedEvents() && {
        auto earlier = [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; };
        if (!std::is_sorted(events_.begin(), events_.end(), earlier)) {
            std::stable_sort(events_.begin(), events_.end(), earlier);
        }
        return std::move(events_);
    }

  private:
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    ScriptError refuse(const std::string& problem) const {
        return ScriptError{printable(fileName_, maximumNameInMessage) + ":" +
                           std::to_string(lineNumber_) + ": " + problem};
    }

    std::string fileName_;
    int lineNumber_ = 0;
    std::vector<ScriptEvent> events_;
};

// Hands every whole line of the text on and keeps the unfinished end, which
// the next piece of the file goes on. Only the new piece is searched for line
// ends, so a long line read in many pieces is not searched again each time.
std::optional<ScriptError> addWholeLines(std::string& text, std::size_t searchFrom,
                                         ScriptLines& lines) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n', searchFrom); end != std::string::npos;
         end = text.find('\n', start)) {
        if (auto refused = lines.add(std::string_view(text).substr(start, end - start))) {
            return refused;
        }
        start = end + 1;
    }
    text.erase(0, start);
    return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text,
                                                                const std::string& fileName) {
    ScriptLines lines(fileName);
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = std::min(rest.find('\n'), rest.size());
        if (auto refused = lines.add(rest.substr(0, end))) {
            return *refused;
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return std::move(lines).sortedEvents();
}

// Opened without waiting, so that a FIFO cannot hold start-up, and read only
// when it is a regular file, to the cap at most: a file may grow while it is
// read.
std::variant<std::vector<ScriptEvent>, ScriptError> loadScript(const std::string& path) {
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) {
        return cannotRead(path, std::strerror(errno));
    }
    if (auto refused = refuseUnlessSmallRegularFile(file, path)) {
        return *refused;
    }
    ScriptLines lines(path);
    std::string unfinished;
    std::array<char, 65536> buffer{};
    for (std::size_t total = 0;;) {
        ssize_t got = ::read(file.fd(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return cannotRead(path, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
        if (total > largestScript) {
            return cannotRead(path, "over 64 MB");
        }
        std::size_t searchFrom = unfinished.size();
        unfinished.append(buffer.data(), static_cast<std::size_t>(got));
        if (auto refused = addWholeLines(unfinished, searchFrom, lines)) {
            return *refused;
        }
    }
    if (auto refused = lines.add(unfinished)) {
        return *refused;
    }
    return std::move(lines).sortedEvents();
}

}  // namespace lumidrift
