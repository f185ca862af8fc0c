// The title screen's work done with raw SDL2 and nothing of ours: the
// yardstick the window benchmark measures the game against. It starts the
// same SDL libraries, loads the same pictures and font, and draws the same
// items each frame (background, title, logo, rolling ball, hint, nine-slice
// button with its title), in a window paced at 60 frames a second or
// headless into a software surface.
//
// With --load-only it does the least a start-up can: starts the libraries,
// loads one picture and opens the font, and draws nothing.
//
// usage: lumidrift-bare-title RESDIR [--headless] [--frames N] [--load-only]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The layout's size in its own pixels; a smaller or resized window scales it through the
// renderer's logical size.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

struct Options {
    std::string res;
    bool headless = false;
    bool loadOnly = false;
    long frames = 1;
};

// False means the usage text is due. The folder must come first; the options may follow in any
// order.
bool parse(int argc, char** argv, Options& options) {
    if (argc < 2) {
        return false;
    }
    options.res = argv[1];
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--load-only") == 0) {
            options.loadOnly = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // A word that is no number reads as 0 and is refused by the last check; a --frames
            // with nothing after it falls through to the refusal below.
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

// Rasterises the words once, so that a frame only copies a finished texture.
SDL_Texture* text(SDL_Renderer* renderer, TTF_Font* font, const char* words, SDL_Color color) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, words, color);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    SDL_FreeSurface(glyphs);
    return texture;
}

struct Title {
    SDL_Texture* logo;
    SDL_Texture* ball;
    SDL_Texture* button;
    SDL_Texture* name;
    SDL_Texture* hint;
    SDL_Texture* play;
};

void drawCentred(SDL_Renderer* renderer, SDL_Texture* texture, float x, float y) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Keeps the texture's own size: one of 100 x 40 centred on (320, 250) gets its top left corner
    // at (270, 230).
    SDL_FRect where{x - static_cast<float>(w) / 2, y - static_cast<float>(h) / 2,
                    static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer, texture, nullptr, &where);
}

// Nine pieces, corners 40 pixels, stretched to 600 x 180 around the centre.
void drawButton(SDL_Renderer* renderer, SDL_Texture* texture, float cx, float cy) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const int c = 40;
    // Cut lines in the picture, then the matching ones on the screen; piece n runs from line n to
    // line n + 1. The picture must be more than 80 pixels each way for the middle pieces to have
    // any size.
    const int sx[4] = {0, c, w - c, w};
    const int sy[4] = {0, c, h - c, h};
    // With cx 320 the lines are 20, 60, 580 and 620: corners stay 40 wide while the middle column
    // stretches to 520. Corners thus keep their shape, edges stretch along one axis and the centre
    // along both.
    const float dx[4] = {cx - 300, cx - 300 + c, cx + 300 - c, cx + 300};
    const float dy[4] = {cy - 90, cy - 90 + c, cy + 90 - c, cy + 90};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect from{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            SDL_FRect to{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            SDL_RenderCopyF(renderer, texture, &from, &to);
        }
    }
}

void drawFrame(SDL_Renderer* renderer, const Title& title, long frame) {
    SDL_SetRenderDrawColor(renderer, 230, 235, 224, 255);
    SDL_RenderClear(renderer);
    drawCentred(renderer, title.name, 320, kHeight * 0.22f);
    drawCentred(renderer, title.logo, 320, kHeight * 0.45f);
    // One pixel to the right per frame; frame 640 starts again at the left edge.
    drawCentred(renderer, title.ball, static_cast<float>(frame % kWidth), kHeight * 0.7f);
    drawCentred(renderer, title.hint, 320, kHeight * 0.8f);
    drawButton(renderer, title.button, 320, kHeight * 0.9f);
    // Shares its centre with the button, so it must be drawn after it or be covered.
    drawCentred(renderer, title.play, 320, kHeight * 0.9f);
    SDL_RenderPresent(renderer);
}

// Ends the program when a picture or the font is missing, so the caller needs no check for those.
// The fonts can be closed at the end because the texts are already textures.
Title load(SDL_Renderer* renderer, const std::string& res) {
    Title title{};
    title.logo = IMG_LoadTexture(renderer, (res + "/logo.png").c_str());
    title.ball = IMG_LoadTexture(renderer, (res + "/ball.png").c_str());
    title.button = IMG_LoadTexture(renderer, (res + "/button_bg_menu.png").c_str());
    std::string font = res + "/font/pacifico.ttf";
    TTF_Font* large = TTF_OpenFont(font.c_str(), 220);
    TTF_Font* medium = TTF_OpenFont(font.c_str(), 96);
    TTF_Font* small = TTF_OpenFont(font.c_str(), 80);
    if (title.logo == nullptr || title.ball == nullptr || title.button == nullptr ||
        large == nullptr || medium == nullptr || small == nullptr) {
        std::fprintf(stderr, "lumidrift-bare-title: cannot load the pictures or the font\n");
        std::exit(1);
    }
    title.name = text(renderer, large, "Lumidrift", {237, 106, 90, 255});
    title.hint = text(renderer, medium, "Tap to start", {80, 80, 80, 255});
    title.play = text(renderer, small, "Play", {255, 255, 255, 255});
    TTF_CloseFont(large);
    TTF_CloseFont(medium);
    TTF_CloseFont(small);
    return title;
}

// Takes over the renderer and shuts the libraries down itself, as main returns its result
// directly. The font is closed before TTF_Quit; the picture's texture goes with its renderer.
int loadOnly(SDL_Renderer* renderer, const std::string& res) {
    SDL_Texture* logo = IMG_LoadTexture(renderer, (res + "/logo.png").c_str());
    TTF_Font* font = TTF_OpenFont((res + "/font/pacifico.ttf").c_str(), 96);
    if (logo == nullptr || font == nullptr) {
        std::fprintf(stderr, "lumidrift-bare-title: cannot load the picture or the font\n");
        return 1;
    }
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}

// Null means failure, with the reason left in SDL_GetError. The headless branch needs no display,
// so the video subsystem is started only for the window.
SDL_Renderer* makeRenderer(const Options& options) {
    if (options.headless) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        return surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    SDL_Rect usable{0, 0, kWidth, kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Shrinks to fit but never enlarges: a usable area of 1440 x 852 gives 0.75 and a window of
    // 480 x 852. If the bounds cannot be read, the preset full size stays and the scale is 1.
    double scale = std::min(1.0, std::min(static_cast<double>(usable.w) / kWidth,
                                          static_cast<double>(usable.h) / kHeight));
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(kWidth * scale),
                                          static_cast<int>(kHeight * scale), SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        return nullptr;
    }
    // Must be set before the renderer is created, which is when SDL reads it. Frames are paced by
    // waitForNextFrame, and waiting for the display as well would distort that pace.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr) {
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    }
    return renderer;
}

// Sleeps to the next 1/60 s on the performance counter, as a game loop does.
void waitForNextFrame(Uint64& due) {
    Uint64 frequency = SDL_GetPerformanceFrequency();
    // Counts on from the previous due time, not from the moment of waking, so small errors in the
    // sleep do not add up over the frames.
    due += frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    if (due > now) {
        // Multiplies before dividing to keep the fraction: 50,000 ticks at 10 MHz give 5 ms.
        // Rounding down wakes slightly early rather than late.
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    } else {
        // A late frame restarts the schedule from now; otherwise the following frames would rush
        // to catch up.
        due = now;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(
            stderr, "usage: lumidrift-bare-title RESDIR [--headless] [--frames N] [--load-only]\n");
        return 2;
    }
    // Starts no subsystem yet: makeRenderer adds video if a window is wanted.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "lumidrift-bare-title: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Renderer* renderer = makeRenderer(options);
    if (renderer == nullptr) {
        std::fprintf(stderr, "lumidrift-bare-title: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (options.loadOnly) {
        return loadOnly(renderer, options.res);
    }
    Title title = load(renderer, options.res);
    // Taken after loading, so the load time does not count as a late frame.
    Uint64 due = SDL_GetPerformanceCounter();
    for (long frame = 0; frame < options.frames; ++frame) {
        // The first frame is drawn at once, so N frames have N - 1 waits; headless runs go at full
        // speed.
        if (frame > 0 && !options.headless) {
            waitForNextFrame(due);
        }
        SDL_Event event;
        // Empties the queue so that the system sees a responsive window. The events are dropped:
        // the frame count alone ends the loop.
        while (SDL_PollEvent(&event) != 0) {
        }
        drawFrame(renderer, title, frame);
    }
    SDL_DestroyRenderer(renderer);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
