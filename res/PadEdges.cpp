// Build step for the pictures: gives the fully transparent pixels around
// every shape the colour of the visible pixels nearest to them, keeping them
// transparent.
// Renderers filter straight (not premultiplied) alpha, so a scaled picture
// blends its edge pixels with their transparent neighbours' colour; the SVG
// renderer leaves that black, which drew a dark fringe around every shape.
//
// usage: lumidrift-pad-edges IN.png OUT.png
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "backends/PictureFile.h"

namespace {

using Picture = lumi::RgbaPicture;

// One ring outwards: each transparent pixel next to a coloured one takes the
// average of its coloured neighbours, weighted by how visible they are.
// Returns whether any pixel was coloured.
bool growRing(Picture& picture, std::vector<int>& weight) {
    const int w = picture.width;
    const int h = picture.height;
    std::vector<std::uint8_t> next = picture.rgba;
    std::vector<int> nextWeight = weight;
    bool grew = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t at = static_cast<std::size_t>(y * w + x);
            if (weight[at] != 0) {
                continue;
            }
            long sum[3] = {0, 0, 0};
            long total = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    std::size_t near = static_cast<std::size_t>(ny * w + nx);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] +=
                            weight[near] * picture.rgba[near * 4 + static_cast<std::size_t>(c)];
                    }
                    total += weight[near];
                }
            }
            if (total == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                next[at * 4 + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum[c] + total / 2) / total);
            }
            nextWeight[at] = 1;
            grew = true;
        }
    }
    picture.rgba.swap(next);
    weight.swap(nextWeight);
    return grew;
}

// Filtering reads a pixel's direct neighbours only; a few rings leave the
// rest of the transparent area one colour, which keeps the file small.
constexpr int kRings = 4;

void padEdges(Picture& picture) {
    std::vector<int> weight(picture.rgba.size() / 4);
    for (std::size_t i = 0; i < weight.size(); ++i) {
        weight[i] = picture.rgba[i * 4 + 3];
    }
    for (int ring = 0; ring < kRings && growRing(picture, weight); ++ring) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumidrift-pad-edges IN.png OUT.png\n");
        return 2;
    }
    std::optional<Picture> picture = lumi::readPicture(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "lumidrift-pad-edges: cannot read %s as a picture\n", argv[1]);
        return 1;
    }
    padEdges(*picture);
    if (!lumi::writePicturePng(argv[2], *picture)) {
        std::fprintf(stderr, "lumidrift-pad-edges: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
