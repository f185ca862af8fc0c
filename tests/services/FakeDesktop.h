#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/DesktopSystem.h"

namespace lumi::testing {

// A desktop for the desktop's plug-ins: it keeps the links and the clipboard,
// or refuses both with the reason a test sets.
struct FakeDesktop {
    DesktopSystem system() {
        return {[this](const std::string& link) {
                    links.push_back(link);
                    return refusal;
                },
                [this](const std::string& text) {
                    if (!refusal) {
                        clipboard = text;
                    }
                    return refusal;
                }};
    }

    std::vector<std::string> links;
    std::string clipboard;
    std::optional<std::string> refusal;
};

}  // namespace lumi::testing
