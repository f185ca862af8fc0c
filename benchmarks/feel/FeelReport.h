#pragma once

#include <vector>

#include "benchmarks/feel/FrameFigures.h"
#include "benchmarks/feel/WinsScript.h"

namespace lumidrift::feel {

// One line a figure on stdout: its median over the runs with syncs and over
// the runs with syncs stubbed out, their ratio and its aim, then the range of
// the runs of each side. The share frame's ratio is the median of each run's
// share frame over two of its own normal frames, for either side.
void printReport(const WinsScript& script, const std::vector<RunFigures>& synced,
                 const std::vector<RunFigures>& stubbed);

}  // namespace lumidrift::feel
