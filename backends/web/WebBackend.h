#pragma once

#include <memory>
#include <string>

#include "platform/device/Backend.h"

namespace lumi {

// The back end of the browser page: the canvas given by its CSS selector,
// sized to its CSS box at the device's pixel ratio and resized between frames
// when either changes, drawn with WebGL, with sound through Web Audio. Throws
// std::runtime_error when the canvas has no WebGL.
std::unique_ptr<Backend> createWebBackend(const std::string& canvas);

}  // namespace lumi
