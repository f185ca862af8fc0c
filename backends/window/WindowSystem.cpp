#include <SDL.h>

#include "backends/Backends.h"

namespace lumi {

DesktopSystem windowDesktopSystem() {
    return {[](const std::string& link) -> std::optional<std::string> {
                if (SDL_OpenURL(link.c_str()) != 0) {
                    return std::string(SDL_GetError());
                }
                return std::nullopt;
            },
            [](const std::string& text) -> std::optional<std::string> {
                if (SDL_SetClipboardText(text.c_str()) != 0) {
                    return std::string(SDL_GetError());
                }
                return std::nullopt;
            }};
}

}  // namespace lumi
