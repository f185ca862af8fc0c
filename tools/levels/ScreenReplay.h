#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lumidrift {

// replay --through-screen: the same inputs and the same lines as replay, but
// played on the real play screen, headless, as a player plays it. Exit 1
// when the screen cannot be set up (no res folder beside the program).
int runScreenReplay(std::vector<std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace lumidrift
