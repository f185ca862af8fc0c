// lumidrift-levels: lists, replays, solves, shows, generates and verifies the
// game's levels with the same rules the game plays by.

#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/Commands.h"
#include "tools/levels/ScreenReplay.h"
#include "util/CommandLine.h"
#include "util/UsageError.h"

namespace lumidrift {
namespace {

// Turns the program's arguments into one call of a command function, and that function's result
// into the exit code. main takes the first argument as the command and removes it, so run and the
// commands see only what follows. run picks the command by its exact name and passes the rest on
// with the streams to write to. A UsageError thrown on the way comes back to main, which prints it
// on standard error and returns kExitUsage.
constexpr const char* kUsage =
    "usage: lumidrift-levels COMMAND [OPTIONS]\n"
    "\n"
    "  list      every level of the catalogue, as a JSON array\n"
    "  replay LEVEL [--undos N] [--swipe-to-undo on|off] [--through-screen] INPUT...\n"
    "            plays the inputs to rest one by one; one JSON object per input.\n"
    "            --through-screen plays them on the real play screen, headless: a\n"
    "            drag in the swipe band or a release of the undo button, then the\n"
    "            clock runs until the dot rests and swipes are accepted again. It\n"
    "            closes each popup with Esc (\"Got it\", \"Nah\"), which leaves the\n"
    "            stock as it is; the win popup ends the replay.\n"
    "  solve LEVEL\n"
    "            the fewest swipes that reach the target, as JSON\n"
    "  show LEVEL\n"
    "            the board as text with its shortest solution and the solver's figures\n"
    "  generate --category C --level L --seed S [--count N] [--keep K] [--moves MIN:MAX]\n"
    "           [--cost COST]\n"
    "            draws N maps round solution walks (seeds S, S+1 ...; 300) for the\n"
    "            level, turns to floor what changes nothing, keeps those that pass\n"
    "            every check, aim and rule, prints the K (5) whose cost comes nearest\n"
    "            COST (else the one between the level's neighbours) as JSON lines\n"
    "  verify    checks every level of the catalogue; exit 1 if one fails\n"
    "\n"
    "LEVEL is --level CATEGORY:LEVEL, or --rows R --columns C --map MAP.\n"
    "INPUT is up, down, left, right (a swipe) or undo (the undo button).\n"
    "Replay starts with 5 undos and swipe-to-undo on, the hint not yet shown and\n"
    "the level not yet solved. Exit 1: --through-screen finds no res folder beside\n"
    "the program; exit 2: a bad option, map or input; exit 3: an input sets off a\n"
    "chain of moves that never ends.\n";

// The vector comes by value because takeFlag and the commands it is moved into may use it up; the
// caller has no further need of it. The returned number becomes the exit code.
int run(const std::string& command, std::vector<std::string> arguments) {
    if (command == "list") {
        return runList(arguments, std::cout);
    }
    if (command == "replay") {
        // The flag has to be looked for first: once the vector has been moved into a command it
        // must not be read again.
        if (!takeFlag(arguments, "--through-screen")) {
            return runReplay(std::move(arguments), std::cout, std::cerr);
        }
        return runScreenReplay(std::move(arguments), std::cout, std::cerr);
    }
    if (command == "solve") {
        return runSolve(std::move(arguments), std::cout, std::cerr);
    }
    if (command == "generate") {
        return runGenerate(std::move(arguments), std::cout);
    }
    if (command == "show") {
        return runShow(std::move(arguments), std::cout);
    }
    if (command == "verify") {
        return runVerify(arguments, std::cout);
    }
    // Reached only when no name matched, since each branch above returns. It takes the same way
    // out as a UsageError from a command.
    throw UsageError("unknown command '" + command +
                     "': use list, replay, solve, show, generate or verify");
}

}  // namespace
}  // namespace lumidrift

int main(int argc, char** argv) {
    using namespace lumidrift;
    // argv[0] is the program itself, so "lumidrift-levels solve --level 1:2" gives the three
    // entries solve, --level and 1:2.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // front() below needs at least one entry. A call without a command is a usage error, so the
    // text goes to standard error, while --help prints it on standard output and succeeds.
    if (arguments.empty()) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    if (arguments.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // Copied before the erase, which moves the next argument into the place front() refers to.
    std::string command = arguments.front();
    arguments.erase(arguments.begin());
    try {
        return run(command, std::move(arguments));
    } catch (const UsageError& error) {
        std::cerr << "lumidrift-levels: " << error.what() << '\n';
        return kExitUsage;
    }
}
