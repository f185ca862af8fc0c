#pragma once

namespace lumi {

// Holds SDL's core, SDL_ttf and SDL_image open while any back end lives.
// Several back ends may live at once (tests make many), so the libraries are
// counted: the first holder starts them and the last one shuts them down.
// Back ends run on one thread, so the count needs no lock.
class SdlLibraries {
  public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace lumi
