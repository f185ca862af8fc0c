/*
 * Writes a session as lines of text and reads such text back. formatLog puts out a comment, the
 * session and settings lines, one script line for each event and the end line. parseLog picks out
 * the session, settings and end lines by their first word and leaves the others to parseScript;
 * loadLog checks and reads a file, then hands its text to parseLog. The writing and reading halves
 * must change together, or old sessions no longer replay. Reading reports a problem as a string in
 * the returned variant or optional.
 */
#include "tools/monkey/InputLog.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/DateOption.h"

namespace lumidrift::monkey {
namespace {

// A session's log stays far below this; the cap keeps an endless file from
// filling the memory.
constexpr std::uintmax_t kLargestLog = 64 * 1024 * 1024;

// The shortest text that reads back as the same number.
template <typename Number>
std::string exact(Number value) {
    // The shortest form of a float or double is far shorter than 64 characters, so the "0" below
    // is only a fallback. A float 0.1f comes out as "0.1", not with the digits of its nearest
    // double.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string point(lumi::Vec2 at) {
    return exact(at.x) + " " + exact(at.y);
}

// The year is held from 1900 and the month from 0, so year 124, month 0, day 5 is written
// 2024-01-05.
std::string isoDate(const LocalDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year + 1900, date.month + 1, date.day);
    return text;
}

// readSession expects these words in just this order, for example "session random 7 frame
// 1080x1920 start 2:13 today 2024-01-05". Width and height are written as whole numbers because
// they are read back as int. Empty settings become "none", which parseLog turns back into an empty
// string.
std::string header(const SessionSetup& setup) {
    std::string start = setup.start ? std::to_string(setup.start->category) + ":" +
                                          std::to_string(setup.start->level)
                                    : "title";
    return "session random " + std::to_string(setup.random) + " frame " +
           std::to_string(static_cast<int>(setup.frame.width)) + "x" +
           std::to_string(static_cast<int>(setup.frame.height)) + " start " + start + " today " +
           isoDate(setup.today) + "\n" + "settings " +
           (setup.settings.empty() ? std::string("none") : setup.settings) + "\n";
}

// Returns the problem, or nullopt on success, as readSession does.
std::optional<std::string> readStart(const std::string& text, SessionSetup& setup) {
    if (text == "title") {
        setup.start.reset();
        return std::nullopt;
    }
    LevelChoice choice;
    char colon = 0;
    std::istringstream in(text);
    // eof() is set only if the level's digits ran to the end of the text, so "2:13" passes and
    // "2:13x" is refused.
    if (!(in >> choice.category >> colon >> choice.level) || colon != ':' || !in.eof()) {
        return "the start " + text + " is neither \"title\" nor CATEGORY:LEVEL";
    }
    setup.start = choice;
    return std::nullopt;
}

// word holds the fixed words between the values; word[0] needs no check because parseLog has
// already matched it. On a problem the setup may be half filled, which does no harm as parseLog
// then drops the log.
std::optional<std::string> readSession(const std::string& line, SessionSetup& setup) {
    std::istringstream in(line);
    std::string word[5];
    std::string frame, start, today;
    int width = 0, height = 0;
    char by = 0;
    if (!(in >> word[0] >> word[1] >> setup.random >> word[2] >> frame >> word[3] >> start >>
          word[4] >> today) ||
        word[1] != "random" || word[2] != "frame" || word[3] != "start" || word[4] != "today") {
        return std::string("expected 'session random N frame WxH start S today YYYY-MM-DD'");
    }
    std::istringstream size(frame);
    // Reading the width stops at the "x", which goes into by. The range is checked on the
    // integers, before they become floats.
    if (!(size >> width >> by >> height) || by != 'x' || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        return "the frame " + frame + " is not WIDTHxHEIGHT from 1 to 16384";
    }
    setup.frame = {static_cast<float>(width), static_cast<float>(height)};
    std::optional<LocalDate> date = parseIsoDate(today);
    if (!date) {
        return "the day " + today + " is not a date";
    }
    setup.today = *date;
    return readStart(start, setup);
}

// With start position 0, rfind can match only at the front and does not search the rest of the
// line.
bool startsWith(const std::string& line, const std::string& word) {
    return line.rfind(word, 0) == 0;
}

}  // namespace

// The time comes first, then the word, then its values: a drag at 1.5 from (10, 20) to (30, 40)
// that lasts 0.25 gives "1.5 drag 10 20 30 40 0.25".
std::string scriptLine(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    std::string time = exact(event.time) + " ";
    switch (event.kind) {
        case Kind::Tap:
            return time + "tap " + point(event.from);
        case Kind::Drag:
            return time + "drag " + point(event.from) + " " + point(event.to) + " " +
                   exact(event.duration);
        case Kind::Key:
            return time + "key " + event.argument;
        case Kind::Background:
            return time + "background";
        case Kind::Foreground:
            return time + "foreground";
        case Kind::Quit:
            return time + "quit";
        case Kind::Screenshot:
            return time + "screenshot " + event.argument;
        case Kind::Dump:
            return time + "dump " + event.argument;
    }
    // Reached only by a kind that no case above names.
    return time + "quit";
}

// The comment must be a single line: what follows a line break in it would be read back as a line
// of the log.
std::string formatLog(const InputLog& log, const std::string& comment) {
    std::string text = "# " + comment + "\n" + header(log.setup);
    for (const ScriptEvent& event : log.events) {
        text += scriptLine(event) + "\n";
    }
    return text + "end " + exact(log.end) + "\n";
}

std::variant<InputLog, std::string> parseLog(const std::string& text) {
    InputLog log;
    // Each of the three lines must occur, but their place is free; if one is repeated, the last
    // one counts.
    bool session = false, settings = false, end = false;
    std::string script;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (startsWith(line, "session ")) {
            if (auto problem = readSession(line, log.setup)) {
                return *problem;
            }
            session = true;
        } else if (startsWith(line, "settings ")) {
            // 9 is the length of "settings ", so the value is the whole rest of the line, spaces
            // included.
            std::string value = line.substr(9);
            log.setup.settings = value == "none" ? std::string() : value;
            settings = true;
        } else if (startsWith(line, "end ")) {
            // from_chars stops at the first character that does not fit, so the pointer must also
            // have reached the end of the line: "12.5" passes, "12.5s" does not.
            auto parsed = std::from_chars(line.data() + 4, line.data() + line.size(), log.end);
            if (parsed.ec != std::errc() || parsed.ptr != line.data() + line.size()) {
                return std::string("the end is not a number of seconds");
            }
            end = true;
        } else {
            // Whatever is not one of the three lines, the "#" comment included, goes to
            // parseScript in its original order.
            script += line + "\n";
        }
    }
    if (!session || !settings || !end) {
        return std::string("a log has a 'session', a 'settings' and an 'end' line");
    }
    auto events = parseScript(script, "the log");
    if (auto* error = std::get_if<ScriptError>(&events)) {
        return error->message;
    }
    log.events = std::get<std::vector<ScriptEvent>>(std::move(events));
    return log;
}

std::variant<InputLog, std::string> loadLog(const std::string& path) {
    std::error_code error;
    // The error_code overloads do not throw; a missing path simply gives false. Asking for a
    // regular file also keeps out pipes and devices, whose reading might never end.
    if (!std::filesystem::is_regular_file(path, error)) {
        return "cannot read the log " + path + ": not a regular file";
    }
    // If the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
    // here too.
    if (std::filesystem::file_size(path, error) > kLargestLog) {
        return "cannot read the log " + path + ": larger than 64 MB";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty one gets past, since inserting nothing marks text
    // as failed and not in; parseLog then refuses it for its missing lines.
    if (!in) {
        return "cannot read the log " + path;
    }
    return parseLog(text.str());
}

}  // namespace lumidrift::monkey
