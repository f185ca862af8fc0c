// Reads the X clipboard as another program pasting would, until it holds a
// text or a number of seconds have passed, and prints it:
// lumidrift-clipboard-probe TEXT SECONDS. Exits 0 once the clipboard holds
// TEXT, 1 when it never did, 2 on a usage error or no display.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumidrift-clipboard-probe TEXT SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lumidrift-clipboard-probe: %s\n", SDL_GetError());
        return 2;
    }
    const std::string wanted = argv[1];
    const Uint64 deadline = SDL_GetTicks64() + 1000 * std::strtoull(argv[2], nullptr, 10);
    std::string held;
    do {
        char* text = SDL_GetClipboardText();
        held = text != nullptr ? text : "";
        SDL_free(text);
        if (held.find(wanted) != std::string::npos) {
            std::printf("%s\n", held.c_str());
            SDL_Quit();
            return 0;
        }
        SDL_Delay(100);
    } while (SDL_GetTicks64() < deadline);
    std::fprintf(stderr, "lumidrift-clipboard-probe: the clipboard holds \"%s\", not \"%s\"\n",
                 held.c_str(), wanted.c_str());
    SDL_Quit();
    return 1;
}
