#include "backends/sdl/TextSize.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace lumi {

namespace {

constexpr int kSmallestRaster = 8;

// Whether a text surely fits in a square of the given side without
// measuring it: no glyph is wider than two em.
bool surelyFits(const std::string& lines, int pixelSize, int lineSkip, int wrapPixels,
                double side) {
    double widest = 2.0 * pixelSize * static_cast<double>(lines.size());
    double rows = static_cast<double>(std::count(lines.begin(), lines.end(), '\n')) + 1 +
                  (wrapPixels > 0 ? widest / wrapPixels : 0);
    return widest <= side && rows * lineSkip <= side;
}

int wordWidth(TTF_Font* font, const std::string& word) {
    int width = 0;
    if (TTF_SizeUTF8(font, word.c_str(), &width, nullptr) != 0) {
        // Text SDL_ttf cannot measure: an em a byte.
        return static_cast<int>(
            std::min<double>(1e9, static_cast<double>(word.size()) * TTF_FontHeight(font)));
    }
    return width;
}

// Greedy, between words: a word that alone is wider than the wrap stays
// whole. Words are measured once each and a line as their sum with its
// spaces, so that a long text takes time in step with its length.
void breakLine(TTF_Font* font, const std::string& line, int wrapPixels, int spaceWidth,
               std::string& broken) {
    double lineWidth = 0;
    bool lineStarted = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = std::min(line.find(' ', start), line.size());
        std::string word = line.substr(start, end - start);
        double width = wordWidth(font, word);
        if (lineStarted && lineWidth + spaceWidth + width > wrapPixels) {
            broken.push_back('\n');
            lineWidth = width;
        } else {
            if (lineStarted) {
                broken.push_back(' ');
            }
            lineWidth += (lineStarted ? spaceWidth : 0) + width;
        }
        broken += word;
        lineStarted = true;
        start = end + 1;
    }
}

}  // namespace

std::string breakLines(TTF_Font* font, const std::string& lines, int wrapPixels) {
    std::string broken;
    broken.reserve(lines.size());
    int spaceWidth = wordWidth(font, " ");
    std::size_t start = 0;
    while (start <= lines.size()) {
        std::size_t end = std::min(lines.find('\n', start), lines.size());
        if (start > 0) {
            broken.push_back('\n');
        }
        breakLine(font, lines.substr(start, end - start), wrapPixels, spaceWidth, broken);
        start = end + 1;
    }
    return broken;
}

std::pair<double, double> measureText(TTF_Font* font, const std::string& lines, int wrapPixels) {
    double width = 0;
    double rows = 0;
    std::size_t start = 0;
    while (start <= lines.size()) {
        std::size_t end = std::min(lines.find('\n', start), lines.size());
        int lineWidth = 0;
        if (TTF_SizeUTF8(font, lines.substr(start, end - start).c_str(), &lineWidth, nullptr) !=
            0) {
            // Text SDL_ttf cannot measure: an em a byte.
            lineWidth = static_cast<int>(
                std::min<double>(1e9, static_cast<double>(end - start) * TTF_FontHeight(font)));
        }
        if (wrapPixels > 0 && lineWidth > wrapPixels) {
            rows += std::ceil(static_cast<double>(lineWidth) / wrapPixels);
            width = std::max<double>(width, wrapPixels);
        } else {
            rows += 1;
            width = std::max<double>(width, lineWidth);
        }
        start = end + 1;
    }
    return {width, rows * TTF_FontLineSkip(font)};
}

int rasterPixelSize(TTF_Font* font, const std::string& lines, int pixelSize, int wrapPixels,
                    double side) {
    if (surelyFits(lines, pixelSize, TTF_FontLineSkip(font), wrapPixels, side)) {
        return pixelSize;
    }
    auto [width, height] = measureText(font, lines, wrapPixels);
    int rasterSize = pixelSize;
    if (std::max(width, height) > side) {
        int shrunk = static_cast<int>(pixelSize * side / std::max(width, height)) / 8 * 8;
        rasterSize = std::max(std::min(pixelSize, kSmallestRaster), shrunk);
    }
    double factor = static_cast<double>(rasterSize) / pixelSize;
    return width * height * factor * factor > side * side ? 0 : rasterSize;
}

}  // namespace lumi
