/*
 * Draws prepared triangle batches with SDL's software renderer into a surface in memory. The
 * constructor does all the costly work: it makes the surface, the renderer on it and the disc
 * textures, then converts the batches to SDL's own vertex layout. drawFrame therefore only clears,
 * submits and presents. Converted batches point straight at the textures, so Sdl holds both, and
 * the textures must be made first.
 */
#include "backends/baselines/BareQuads.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace lumidrift::bare {

struct BareQuads::Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;

    // Goes from dependent to owner: textures belong to the renderer, and the renderer draws into
    // the surface. It also runs when the BareQuads constructor throws half way, as sdl_ is
    // complete by then, so the renderer and surface may still be null.
    ~Sdl() {
        for (SDL_Texture* texture : textures) {
            SDL_DestroyTexture(texture);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
    }
};

namespace {

// A picture as IMG_Load gives a PNG with transparency: RGBA, here a disc.
SDL_Texture* discTexture(SDL_Renderer* renderer, TextureSize size) {
    // At least one pixel each way, which also keeps the radii below from being a zero divisor.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(size.width, 1), std::max(size.height, 1), 32, SDL_PIXELFORMAT_ABGR8888);
    if (pixels == nullptr) {
        throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    auto* texel = static_cast<std::uint32_t*>(pixels->pixels);
    float rx = static_cast<float>(pixels->w) / 2;
    float ry = static_cast<float>(pixels->h) / 2;
    for (int y = 0; y < pixels->h; ++y) {
        for (int x = 0; x < pixels->w; ++x) {
            // Measures from the pixel's centre, scaled so that the disc's edge is at 1: with width
            // 4, rx is 2 and column 0 gives (0.5 - 2) / 2 = -0.75.
            float dx = (static_cast<float>(x) + 0.5f - rx) / rx;
            float dy = (static_cast<float>(y) + 0.5f - ry) / ry;
            bool inside = dx * dx + dy * dy <= 1;
            // The pitch counts bytes and may include padding, so a quarter of it is the row step
            // in texels. The colour reads alpha, blue, green, red from the high byte down.
            texel[y * pixels->pitch / 4 + x] = inside ? 0xff5aa4c0u : 0x00000000u;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    if (texture == nullptr) {
        throw std::runtime_error(std::string("cannot upload a texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Vertex toSdl(const QuadVertex& vertex) {
    return {{vertex.x, vertex.y}, {vertex.r, vertex.g, vertex.b, vertex.a}, {vertex.u, vertex.v}};
}

}  // namespace

BareQuads::BareQuads(int frameWidth, int frameHeight, const std::vector<TextureSize>& textures,
                     std::vector<QuadBatch> batches)
    : sdl_(std::make_unique<Sdl>()) {
    sdl_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (sdl_->surface == nullptr) {
        throw std::runtime_error(std::string("cannot allocate the frame: ") + SDL_GetError());
    }
    sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->surface);
    if (sdl_->renderer == nullptr) {
        throw std::runtime_error(std::string("cannot make the renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(sdl_->renderer, SDL_BLENDMODE_BLEND);
    for (TextureSize size : textures) {
        sdl_->textures.push_back(discTexture(sdl_->renderer, size));
    }
    for (QuadBatch& batch : batches) {
        // A negative number gives a null texture, which SDL draws in the plain vertex colours; one
        // past the end throws std::out_of_range.
        Sdl::Batch converted{batch.texture < 0 ? nullptr : sdl_->textures.at(batch.texture),
                             {},
                             std::move(batch.indices)};
        for (const QuadVertex& vertex : batch.vertices) {
            converted.vertices.push_back(toSdl(vertex));
        }
        sdl_->batches.push_back(std::move(converted));
    }
}

// Defined here because unique_ptr can only delete Sdl where the struct is complete.
BareQuads::~BareQuads() = default;

void BareQuads::drawFrame() {
    SDL_SetRenderDrawColor(sdl_->renderer, 230, 235, 224, 255);
    SDL_RenderClear(sdl_->renderer);
    for (const Sdl::Batch& batch : sdl_->batches) {
        SDL_RenderGeometry(sdl_->renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
    SDL_RenderPresent(sdl_->renderer);
}

}  // namespace lumidrift::bare
