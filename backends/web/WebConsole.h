#pragma once

namespace lumi {

// The debug log on the browser's console, where stderr would make every line
// a warning: information goes to console.info, problems to console.warn.
void logToBrowserConsole();

}  // namespace lumi
