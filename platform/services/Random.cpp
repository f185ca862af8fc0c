#include "platform/services/Random.h"

#include <utility>

namespace lumi {

// Without a seed each run differs, as on a device.
std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(std::uint32_t seed) {
    randomEngine().seed(seed);
}

int random(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<int>(min, max)(randomEngine());
}

}  // namespace lumi
