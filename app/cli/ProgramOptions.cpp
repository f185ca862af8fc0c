/*
 * Turns the command line or a web page's query into one ProgramOptions, or into the first problem
 * found. Two tables drive it: one maps options that take a value to setters, the other maps plain
 * flags. The command line is a queue of words eaten from the front, each looked up in the tables;
 * the page query goes straight to the value setters, so both sources accept the same values. A
 * setter checks its text, stores the result and returns nothing, or returns the message to show.
 * Level choices are checked against the catalogue during parsing, so launch can count on them.
 */
#include "app/cli/ProgramOptions.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "app/cli/DateOption.h"
#include "app/cli/QuotedText.h"
#include "data/AllLevel.h"
#include "util/CommandLine.h"

namespace lumidrift {
namespace {

// "640x1136": both sides whole and positive, small enough for a real screen.
std::optional<lumi::Size> parseFrame(const std::string& text) {
    auto cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto width = parseWhole<int>(text.substr(0, cross));
    auto height = parseWhole<int>(text.substr(cross + 1));
    // Whole numbers up to this size convert to float exactly, so the Size holds the very numbers
    // the player typed.
    constexpr int largest = 16384;
    if (!width || !height || *width <= 0 || *height <= 0 || *width > largest || *height > largest) {
        return std::nullopt;
    }
    return lumi::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

// "C:L": a category id and a level id, both of a level the catalogue has.
std::optional<std::string> parseStartLevel(ProgramOptions& options, const std::string& text,
                                           const std::string& name) {
    // Without a colon both ids stay empty, so the one check below covers a missing colon and a bad
    // number alike.
    auto colon = text.find(':');
    std::optional<int> category =
        colon == std::string::npos ? std::nullopt : parseWhole<int>(text.substr(0, colon));
    std::optional<int> level =
        colon == std::string::npos ? std::nullopt : parseWhole<int>(text.substr(colon + 1));
    if (!category || !level) {
        return name + " wants CATEGORY:LEVEL, like 1:3, not " + quotedForMessage(text);
    }
    // This catalogue lives only for the check. The options therefore keep the two ids and not the
    // records found, whose pointers would be left dangling; launch looks the level up again in a
    // catalogue of its own.
    AllLevel catalogue;
    catalogue.loadData();
    if (!findLevel(catalogue, {*category, *level})) {
        return name + " wants a level the catalogue has, not " + quotedForMessage(text);
    }
    options.startLevel = LevelChoice{*category, *level};
    return std::nullopt;
}

// Each gets the value and the option as the player spelled it, for its message.
using ValueSetter = std::function<std::optional<std::string>(ProgramOptions&, const std::string&,
                                                             const std::string&)>;

// The table is built on the first call and shared from then on. Keys carry their dashes, and
// parsePageQuery adds them to look up a parameter. A setter that returns text reports a problem;
// nullopt means the value was taken.
const std::map<std::string, ValueSetter>& optionsWithValue() {
    static const std::map<std::string, ValueSetter> table = {
        {"--frame",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             auto frame = parseFrame(v);
             if (!frame) {
                 return name + " wants WIDTHxHEIGHT in pixels, like 640x1136, not " +
                        quotedForMessage(v);
             }
             o.frame = *frame;
             return std::nullopt;
         }},
        {"--data-dir",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             // An empty dataDir stands for the default folder, so "--data-dir=" would otherwise
             // pass unnoticed as if the option had not been given.
             if (v.empty()) {
                 return name + " wants a folder";
             }
             o.dataDir = v;
             return std::nullopt;
         }},
        {"--frames",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             auto frames = parseWhole<long>(v);
             // The program passes 0 to the run loop when no limit was given, and casts the count
             // to an unsigned type, so neither 0 nor a negative number may get through here.
             if (!frames || *frames <= 0) {
                 return name + " wants a positive whole number, not " + quotedForMessage(v);
             }
             o.frames = *frames;
             return std::nullopt;
         }},
        {"--seed",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             auto seed = parseWhole<std::uint32_t>(v);
             // This tests whether a number was read, not its value: 0 is a seed like any other,
             // and differs from no seed at all.
             if (!seed) {
                 return name + " wants a whole number from 0 to 4294967295, not " +
                        quotedForMessage(v);
             }
             o.seed = *seed;
             return std::nullopt;
         }},
        {"--start-level", parseStartLevel},
        {"--script",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             // An empty scriptFile means that there is no script, so an empty name has to be
             // refused here.
             if (v.empty()) {
                 return name + " wants a file";
             }
             o.scriptFile = v;
             return std::nullopt;
         }},
        {"--today",
         [](ProgramOptions& o, const std::string& v,
            const std::string& name) -> std::optional<std::string> {
             // A bad date clears the field, even one set by an earlier --today, but the problem
             // returned ends the parsing and the options are dropped.
             o.today = parseIsoDate(v);
             if (!o.today) {
                 return name + " wants a date as YYYY-MM-DD, like 2026-12-31, not " +
                        quotedForMessage(v);
             }
             return std::nullopt;
         }},
    };
    return table;
}

using FlagSetter = void (*)(ProgramOptions&);

// These setters capture nothing and cannot fail, so plain function pointers do. A flag is looked
// up by its whole word, which is why both spellings of help have an entry.
const std::map<std::string, FlagSetter>& flags() {
    static const std::map<std::string, FlagSetter> table = {
        {"--help", [](ProgramOptions& o) { o.help = true; }},
        {"-h", [](ProgramOptions& o) { o.help = true; }},
        {"--version", [](ProgramOptions& o) { o.version = true; }},
        {"--headless", [](ProgramOptions& o) { o.headless = true; }},
    };
    return table;
}

std::string unknownOption(const std::string& word) {
    return "unknown option " + quotedForMessage(word) + " (see --help)";
}

// "--name=value": a value joined to its option, which only an option that
// takes one may have.
std::optional<std::string> takeJoinedValue(ProgramOptions& options,
                                           std::deque<std::string>& words) {
    // Copied, because the erase destroys the front element.
    std::string word = words.front();
    words.erase(words.begin());
    // The first equals sign splits the word, so a value may hold more of them: "--data-dir=a=b"
    // names the folder "a=b".
    std::string name = word.substr(0, word.find('='));
    auto setter = optionsWithValue().find(name);
    // Only the table of options with a value is searched, so "--headless=1" is reported as
    // unknown, in full.
    if (setter == optionsWithValue().end()) {
        return unknownOption(word);
    }
    // For "--frame=640x1136" the name has 7 characters and the value starts at position 8. With
    // nothing after the sign the value is empty, and the setter decides whether that will do.
    return setter->second(options, word.substr(name.size() + 1), name);
}

// Takes the option that stands first, with its value, into the options; the
// problem with it, if it has one.
std::optional<std::string> takeFirstOption(ProgramOptions& options,
                                           std::deque<std::string>& words) {
    // A copy, since the word is still needed for messages after it has left the queue.
    const std::string word = words.front();
    // This comes before the table lookups, whose keys hold no equals sign. A word with a single
    // dash or none, such as "-h=1", goes on and ends as an unknown option.
    if (word.starts_with("--") && word.find('=') != std::string::npos) {
        return takeJoinedValue(options, words);
    }
    if (auto flag = flags().find(word); flag != flags().end()) {
        takeFlag(words, word);
        flag->second(options);
        return std::nullopt;
    }
    auto setter = optionsWithValue().find(word);
    if (setter == optionsWithValue().end()) {
        words.erase(words.begin());
        return unknownOption(word);
    }
    // Every word before this one is taken, so this is the first that names it.
    std::optional<TakenOption> taken = takeWithValue(words, word);
    if (!taken->value) {
        return word + " wants a value";
    }
    return setter->second(options, *taken->value, word);
}

}  // namespace

// The pointers belong to the catalogue, which must outlive their use. Ids are compared, not
// positions, and the first match in catalogue order wins.
std::optional<std::pair<Category*, Level*>> findLevel(const AllLevel& catalogue,
                                                      LevelChoice choice) {
    for (Category* category : catalogue.categories) {
        if (category->id != choice.category) {
            continue;
        }
        for (Level* level : category->levels) {
            if (level->id == choice.level) {
                return std::pair{category, level};
            }
        }
    }
    return std::nullopt;
}

// The arguments come without the program's name. Options apply from left to right, so a repeated
// one with a value keeps its last: "--seed 1 --seed 2" gives 2. The first problem discards
// everything read so far, even a --help before it.
std::variant<ProgramOptions, UsageError> parseProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions options;
    std::deque<std::string> words(args.begin(), args.end());
    // Each round without a problem must take at least one word, or this loop would not end.
    while (!words.empty()) {
        if (auto problem = takeFirstOption(options, words)) {
            return UsageError(*problem);
        }
    }
    return options;
}

std::variant<ProgramOptions, UsageError> parsePageQuery(
    const std::vector<std::pair<std::string, std::string>>& query) {
    // What a player may set from the address bar; the rest of the query
    // (a link's tracking, say) is not the game's business.
    static const std::set<std::string> pageOptions = {"today", "start-level", "seed"};
    ProgramOptions options;
    for (const auto& [name, value] : query) {
        if (!pageOptions.contains(name)) {
            continue;
        }
        // Every name in pageOptions needs its "--" entry in the table, as at() throws for a
        // missing one. The setter gets the name as the address bar shows it, so its message reads
        // "?seed= wants ...".
        const ValueSetter& setter = optionsWithValue().at("--" + name);
        if (auto problem = setter(options, value, "?" + name + "=")) {
            return UsageError(*problem);
        }
    }
    return options;
}

// The text is written by hand and not built from the tables, so a new option or a changed default
// needs its line here too.
std::string usageText() {
    return "Usage: lumidrift [OPTION]...\n"
           "Lumidrift, a sliding puzzle: swipe the dot to the target without crossing its trail.\n"
           "\n"
           "  --frame WxH       the frame size the view reports, in pixels (default 640x1136)\n"
           "  --data-dir DIR    where settings and other files live\n"
           "                    (default: $XDG_DATA_HOME/lumidrift or ~/.local/share/lumidrift)\n"
           "  --headless        no window and no sound device; a virtual clock of 1/60 s a frame\n"
           "  --frames N        stop after N frames\n"
           "  --seed N          seed the shared random generator\n"
           "  --start-level C:L open level L of category C at launch, with the settings as\n"
           "                    they are (for level design and tests)\n"
           "  --script FILE     timed input, one event a line (T in seconds since launch,\n"
           "                    X and Y in frame pixels from the top-left corner):\n"
           "                      T tap X Y\n"
           "                      T drag X1 Y1 X2 Y2 D\n"
           "                      T key NAME\n"
           "                      T screenshot FILE\n"
           "                      T dump FILE\n"
           "                      T background | T foreground | T quit\n"
           "  --today YYYY-MM-DD the local date the daily bonus sees (default: the clock's)\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "In the window the mouse stands in for the finger; F11 toggles fullscreen.\n";
}

}  // namespace lumidrift
