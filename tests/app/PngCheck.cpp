// Checks that a screenshot is a real picture of the game, not a blank or
// black frame: lumidrift-pngcheck FILE WIDTH HEIGHT MIN_COLOURS
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: lumidrift-pngcheck FILE WIDTH HEIGHT MIN_COLOURS\n");
        // Exit code 2 means a wrong call, 1 a picture that failed a check, and 0 one that passed,
        // so a script can tell them apart.
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels makes stb_image deliver packed RGB whatever the file holds, which is
    // what lets the loop below step three bytes a pixel.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: not a picture (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::set<unsigned> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + 3 * i;
        // Packs a pixel into one number, red highest: 230, 235, 224 becomes 0xE6EBE0. The set
        // drops repeats, so its size is the number of distinct colours.
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
    stbi_image_free(pixels);
    int wantWidth = std::atoi(argv[2]);
    int wantHeight = std::atoi(argv[3]);
    std::size_t wantColours = std::strtoul(argv[4], nullptr, 10);
    std::printf("%s: %dx%d, %zu colours\n", argv[1], width, height, colours.size());
    if (width != wantWidth || height != wantHeight) {
        std::fprintf(stderr, "expected %dx%d\n", wantWidth, wantHeight);
        return 1;
    }
    if (colours.size() < wantColours) {
        std::fprintf(stderr, "expected at least %zu colours: the frame is blank\n", wantColours);
        return 1;
    }
    return 0;
}
