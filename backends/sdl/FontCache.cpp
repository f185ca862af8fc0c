#include "backends/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace lumi {

namespace {

// Font files are a few hundred kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

}  // namespace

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
    const std::vector<std::uint8_t>& file = bytes(path);
    TTF_Font* font = nullptr;
    if (file.empty()) {
        std::fprintf(stderr, "lumidrift: cannot open font %s: not a readable font file\n",
                     path.c_str());
    } else {
        font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1,
                              pixelSize);
        if (font == nullptr) {
            std::fprintf(stderr, "lumidrift: cannot open font %s: %s\n", path.c_str(),
                         TTF_GetError());
        }
    }
    if (font != nullptr) {
        // Hinting snaps outlines to whole pixels, which only small text on a
        // low-resolution screen needs; the game's texts are large and scaled.
        // Running the font's hinting programs was most of a text's cost.
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace lumi

namespace lumi {

const std::vector<std::uint8_t>& FontCache::bytes(const std::string& path) {
    auto found = files_.find(path);
    if (found != files_.end()) {
        return found->second;
    }
    std::vector<std::uint8_t> contents;
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && std::filesystem::is_regular_file(path, error) && size <= kMaxFontBytes) {
        contents.resize(static_cast<std::size_t>(size));
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(contents.data()),
                     static_cast<std::streamsize>(contents.size()))) {
            contents.clear();
        }
    }
    return files_.emplace(path, std::move(contents)).first->second;
}

}  // namespace lumi
