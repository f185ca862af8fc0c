#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace lumidrift::testing {

// The frame sizes the screens are laid out for and looked at: the usual
// phone, the tablet, the small phone and the tall phone.
std::vector<lumi::Size> layoutFrames();

// "640x1136", for the names of tests and pictures.
std::string frameName(lumi::Size frame);

}  // namespace lumidrift::testing
