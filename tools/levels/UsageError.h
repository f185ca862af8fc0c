#pragma once

#include <stdexcept>

namespace lumidrift {

// A command line the tool cannot act on: a bad option, map or input word.
// The tool prints its message as one line and exits with code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumidrift
