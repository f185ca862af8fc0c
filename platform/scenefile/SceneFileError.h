#pragma once

#include <stdexcept>

namespace lumi {

// A scene file that cannot be loaded. The message names the file, where in it
// the problem is, and what the problem is.
class SceneFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumi
