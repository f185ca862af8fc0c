#pragma once

#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace lumi {

// The size a text would take in the font, without drawing it: each line's
// width, and lines wrapped at wrapPixels (0: none) counted by how often the
// wrap width goes into their width.
std::pair<double, double> measureText(TTF_Font* font, const std::string& lines, int wrapPixels);

// The lines with a '\n' put between the words where the text wraps at
// wrapPixels in the font.
std::string breakLines(TTF_Font* font, const std::string& lines, int wrapPixels);

// The pixel size to rasterise a text at (font at pixelSize) so that it fits
// in a square of the given side: its own, or a smaller one in steps of 8
// pixels, so that a long text that changes opens few sizes of its font, but
// never under 8, where glyphs lose their shape. 0 when even that would not fit.
int rasterPixelSize(TTF_Font* font, const std::string& lines, int pixelSize, int wrapPixels,
                    double side);

}  // namespace lumi
