/*
 * Writes a level's figures as text for people to read. Small formatters fix the decimals and the
 * signs, and printFigures joins them into two lines for the level and one for each tile kind
 * removed. Values that may be infinite or undefined for an unsolvable level are caught before they
 * are printed as numbers.
 */
#include "tools/levels/LevelTable.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace lumidrift {

namespace {

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// An infinite change means that one of the two costs was infinite, and the cost before tells
// which. Otherwise 0.25 becomes "+25.0 %", while a negative number brings its own sign.
std::string changeText(double before, double change) {
    if (std::isinf(change)) {
        return std::isinf(before) ? "winnable now" : "no longer winnable";
    }
    return (change >= 0 ? "+" : "") + fixed(change * 100.0, 1) + " %";
}

}  // namespace

std::string costText(double cost) {
    return std::isinf(cost) ? "-" : fixed(cost, 1);
}

std::string shareText(double share) {
    return percentText(share) + " %";
}

std::string percentText(double share) {
    return fixed(share * 100.0, 1);
}

std::string correlationText(double correlation) {
    return fixed(correlation, 2);
}

void printFigures(std::ostream& out, const LevelFigures& figures,
                  const std::vector<KindEffect>& kinds) {
    // A "+" after a number marks it as a lower limit: the exploration was cut short, or the count
    // of solutions reached kMany.
    out << "positions " << figures.positions
        << (figures.complete ? " (explored in full)" : "+ (bounded)") << ", dead ends "
        << figures.deadEnds << ", fewest moves "
        << (figures.solvable ? std::to_string(figures.fewestMoves) : "-") << ", shortest solutions "
        << figures.shortestCount << (figures.shortestCount >= LevelFigures::kMany ? "+" : "")
        << '\n';
    out << "random win within 50 swipes " << shareText(figures.randomWin50)
        << ", a swipe pattern of period 1 or 2 " << (figures.periodicWin ? "wins" : "never wins")
        << ", cost " << costText(figures.cost) << ", trap depth " << figures.trapDepth
        << ", open cells on some shortest solution " << shareText(figures.usedShare) << '\n';
    // The effects must have been measured against these same figures, whose cost serves as the one
    // before.
    for (const KindEffect& effect : kinds) {
        out << "without '" << effect.kind << "': fewest moves "
            << (effect.without.solvable ? std::to_string(effect.without.fewestMoves) : "-")
            << ", shortest solutions " << (effect.sameShortest ? "the same" : "change") << ", cost "
            << costText(effect.without.cost) << " (" << changeText(figures.cost, effect.costChange)
            << ")" << (effect.matters ? "" : ": it can go") << '\n';
    }
}

}  // namespace lumidrift
