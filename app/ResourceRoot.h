#pragma once

#include <string>

namespace lumidrift {

// The folder that holds "res": beside the program in a build tree, or the
// installed share folder. Empty when neither exists.
std::string findResourceRoot();

}  // namespace lumidrift
