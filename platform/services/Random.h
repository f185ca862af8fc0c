#pragma once

#include <cstdint>
#include <random>

namespace lumi {

// The one random generator of the game, shared by everything that draws a
// number, so that a single seed (the program's --seed) replays a whole run.
std::mt19937& randomEngine();

// Restarts the shared generator from the seed.
void seedRandom(std::uint32_t seed);

// A uniform whole number from min to max, both included. Bounds given the
// wrong way round are taken as the range between them rather than being
// undefined behaviour.
int random(int min, int max);

}  // namespace lumi
