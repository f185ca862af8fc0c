#pragma once

#include <string>
#include <vector>

#include "backends/desktop/DesktopSystem.h"

namespace lumi {

// The desktop's services for a run with no desktop: a link asked to open is
// logged and kept, never handed to a browser, and the clipboard is a string.
// Both always succeed, as on a desktop that has them.
class RecordedSystem {
  public:
    // Bound to this, which must outlive them.
    DesktopSystem services();

    const std::vector<std::string>& openedLinks() const { return links_; }
    const std::string& clipboard() const { return clipboard_; }

  private:
    std::vector<std::string> links_;
    std::string clipboard_;
};

}  // namespace lumi
