#pragma once

#include <functional>

namespace lumidrift {

// Runs a task after some seconds of game time, on the main thread, whatever
// screen is up. Time stands still while the app is in the background, as the
// frame loop does.
void runAfter(float seconds, std::function<void()> task);

}  // namespace lumidrift
