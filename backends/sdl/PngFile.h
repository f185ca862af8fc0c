#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace lumi {

// Writes the surface as a PNG file, making the folders on the way. The file
// appears whole or not at all: the picture goes to a temporary file beside it,
// every write is checked, and only then is it renamed into place. It fails
// when the folders or the file cannot be written, or when something that is
// not a regular file (a folder, a device) has the name. The same pixels always give
// the same bytes: nothing in the file depends on the time or the machine.
// Gives nothing when written, else why not, as a phrase for a message.
std::optional<std::string> writePng(const std::string& path, SDL_Surface& surface);

}  // namespace lumi
