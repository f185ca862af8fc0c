#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace lumi {

// What the desktop's plug-ins need of the computer beyond files, handed to
// them by the back end that runs: the window's reach the desktop itself, a
// headless run only records. Each service returns why it failed, or nothing
// when it did what was asked. A system made without a service (the browser's
// program, which has its own plug-ins) fails it with a reason.
class DesktopSystem {
  public:
    using Service = std::function<std::optional<std::string>(const std::string&)>;

    DesktopSystem() = default;
    DesktopSystem(Service openLink, Service setClipboard)
        : openLink_(std::move(openLink)), setClipboard_(std::move(setClipboard)) {}

    // Opens a web address in the user's default browser.
    std::optional<std::string> openLink(const std::string& link) const {
        return openLink_ ? openLink_(link) : "this program cannot open links";
    }
    // Puts a text on the clipboard, for the user to paste elsewhere.
    std::optional<std::string> setClipboard(const std::string& text) const {
        return setClipboard_ ? setClipboard_(text) : "this program has no clipboard";
    }

  private:
    Service openLink_;
    Service setClipboard_;
};

}  // namespace lumi
