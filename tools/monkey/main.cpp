// lumidrift-monkey: plays the real game headless from a seed with restless
// random input and checks its invariants after every frame; a failure
// writes the log that replays it.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/ResourceRoot.h"
#include "tools/monkey/Monkey.h"

namespace {

constexpr const char* kUsage =
    "usage: lumidrift-monkey [--seed N] [--inputs N] [--draw] [--log FILE] [--keep-going]\n"
    "                        [--waive RULE]...\n"
    "       lumidrift-monkey --replay FILE [--draw]\n"
    "Plays the game headless from seed N (default 1) for N inputs (default 10000)\n"
    "and checks its invariants after every frame. A failure writes the session's\n"
    "log to FILE (default lumidrift-monkey-SEED.log), which --replay plays again.\n"
    "--waive RULE notes the rule's breaks (the first one logged to FILE-waived-RULE)\n"
    "but goes on; RULE is one of cells, dot, locks, bars, stock, transition, popups,\n"
    "under-popup.\n"
    "--keep-going goes on with the next launch after a failure, writing FILE-2,\n"
    "FILE-3 ... --draw fills the pixels as the headless game does (slower).\n"
    "The report goes to stdout, the game's own log to stderr.\n";

// Digits alone pass, so "-5", "+5", " 5" and an empty text give nothing, while "007" gives 7. The
// limit of 18 digits keeps the value below 10^18: std::stoull cannot throw for its range, and the
// later cast to long long for --inputs keeps the number whole.
std::optional<unsigned long long> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(text);
}

// Builds the game's own rules with an empty settings path just to compare their names, so the
// names --waive accepts come from the rule set itself and not from the usage text.
bool isRule(const std::string& name) {
    for (const lumidrift::monkey::Invariant& rule : lumidrift::monkey::gameInvariants({})) {
        if (rule.name == name) {
            return true;
        }
    }
    return false;
}

// Ctrl-C or a kill ends the run after its frame, so that the scratch folder
// goes with it and the counts are reported.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag, since little else is allowed inside a signal handler.
void requestStop(int) {
    stopRequested = 1;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "lumidrift-monkey: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lumidrift::monkey::MonkeyOptions options;
    std::string replay;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--draw" || option == "--keep-going") {
            (option == "--draw" ? options.draw : options.keepGoing) = true;
            continue;
        }
        // Each option from here on takes a value, so one that stands last is an error even when
        // its name is known. The test also keeps args[++i] inside the list.
        if (i + 1 == args.size()) {
            return usageError("unknown option or missing value: " + option);
        }
        // Stepping i here makes the loop go on after the value: in "--seed 7 --draw", i moves from
        // 0 to 1 and the next round reads --draw at 2.
        const std::string& value = args[++i];
        std::optional<unsigned long long> number = wholeNumber(value);
        // The value is tested together with the name, so "--seed x" matches no branch and ends in
        // the usage error below.
        if (option == "--seed" && number) {
            options.seed = *number;
        } else if (option == "--inputs" && number) {
            options.inputs = static_cast<long long>(*number);
        } else if (option == "--log") {
            options.failureLog = value;
        } else if (option == "--waive" && isRule(value)) {
            options.waived.insert(value);
        } else if (option == "--replay") {
            replay = value;
        } else {
            return usageError("bad option: " + option + " " + value);
        }
    }
    // Made after the loop because --seed may follow other options; seed 7 gives
    // lumidrift-monkey-7.log.
    if (options.failureLog.empty()) {
        options.failureLog = "lumidrift-monkey-" + std::to_string(options.seed) + ".log";
    }
    options.stop = &stopRequested;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    options.resourceRoot = lumidrift::findResourceRoot();
    if (options.resourceRoot.empty()) {
        std::fprintf(stderr,
                     "lumidrift-monkey: cannot find the game's res folder beside the program\n");
        return 1;
    }
    // The result of the replay or the run becomes the exit status; an exception is reported on
    // stderr and gives 1.
    try {
        if (!replay.empty()) {
            return lumidrift::monkey::replayLog(replay, options, std::cout);
        }
        return lumidrift::monkey::playFromSeed(options, std::cout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumidrift-monkey: %s\n", error.what());
        return 1;
    }
}
