#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/LevelFigures.h"
#include "tools/levels/LevelQuality.h"

namespace lumidrift {

// How the level tools write a level's figures: a cost with one decimal, or
// "-" where the target cannot be reached; a share as a percentage.
std::string costText(double cost);
std::string shareText(double share);
// A share as a bare percentage, and a correlation, for the columns of a table.
std::string percentText(double share);
std::string correlationText(double correlation);

// The figures of a level's whole graph of positions and what removing each
// tile kind changes, as lines of text.
void printFigures(std::ostream& out, const LevelFigures& figures,
                  const std::vector<KindEffect>& kinds);

}  // namespace lumidrift
