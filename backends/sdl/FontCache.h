#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace lumi {

// Open fonts by file and pixel size: a screen builds many texts in a few
// fonts, and opening a font file is far slower than rendering a line.
class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened as a font. That is said once on
    // stderr and remembered, so a missing font costs one attempt.
    TTF_Font* font(const std::string& path, int pixelSize);

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace lumi
