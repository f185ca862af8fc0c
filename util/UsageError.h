#pragma once

#include <stdexcept>

namespace lumidrift {

// A command line a program cannot act on: a bad option, value, map or input
// word. Its message names the problem in one line; the program prints it and
// exits with code 2. The game returns it from its option parser, the level
// tool throws it from deep inside a command.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumidrift
