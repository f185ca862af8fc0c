#pragma once

#include <string>

struct SDL_Surface;

namespace lumi {

// Writes the surface as a PNG file, making the folders on the way. False
// when the folders or the file cannot be written. The same pixels always give
// the same bytes: nothing in the file depends on the time or the machine.
bool writePng(const std::string& path, SDL_Surface& surface);

}  // namespace lumi
