#pragma once

namespace lumi {

// Lowers the calling thread's priority where the system lets it: a worker's
// picture or disk work then waits for the threads that draw the frame (a
// software GL rasterises each frame on a thread a core) instead of holding
// one of them back. Nothing where it cannot.
void lowerThisThreadsPriority();

}  // namespace lumi
