#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace lumi {

// Open fonts by file and pixel size: a screen builds many texts in a few
// fonts, and opening a font file is far slower than rendering a line. Each
// file is read once; every size of it opens from those bytes.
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
    // Empty when the file cannot be read.
    const std::vector<std::uint8_t>& bytes(const std::string& path);

    // The fonts read their file's bytes for as long as they are open.
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace lumi
