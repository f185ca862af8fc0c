#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/Backends.h"

namespace lumi {
namespace {

#if defined(__unix__)
// SDL hands a link to xdg-open here without waiting to hear how it went, so
// a desktop without that program would seem to open the page and show
// nothing: it is looked for first.
bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        std::size_t end = std::min(folders.find(':'), folders.size());
        std::string folder(folders.substr(0, end));
        folders.remove_prefix(std::min(end + 1, folders.size()));
        std::string file = (folder.empty() ? "." : folder) + "/" + std::string(program);
        if (::access(file.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}
#endif

std::optional<std::string> openInBrowser(const std::string& link) {
#if defined(__unix__)
    if (!onPath("xdg-open")) {
        return std::string("xdg-open, which opens links, is not installed");
    }
#endif
    if (SDL_OpenURL(link.c_str()) != 0) {
        return std::string(SDL_GetError());
    }
    return std::nullopt;
}

std::optional<std::string> putOnClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        return std::string(SDL_GetError());
    }
    return std::nullopt;
}

}  // namespace

DesktopSystem windowDesktopSystem() {
    return {openInBrowser, putOnClipboard};
}

}  // namespace lumi
