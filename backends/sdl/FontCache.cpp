#include "backends/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace lumi {

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    // SDL_ttf measures point sizes at 72 dots per inch, where a point is a pixel.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        std::fprintf(stderr, "lumidrift: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace lumi
