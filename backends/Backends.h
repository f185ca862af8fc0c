#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/DesktopSystem.h"
#include "backends/headless/RecordedSystem.h"
#include "backends/headless/SoundRecorder.h"
#include "platform/base/Geometry.h"
#include "platform/device/Backend.h"

namespace lumi {

struct BackendOptions {
    Size frame{640, 1136};
    std::string title = "Lumidrift";
};

// The back end for tests and scripted runs: it draws into memory with the
// same renderer the window uses, has no input of its own and records every
// sound instead of playing it, and every link and clipboard text.
class HeadlessBackend : public Backend {
  public:
    virtual const SoundRecorder& sounds() const = 0;
    virtual RecordedSystem& system() = 0;

    const std::vector<PlayedSound>& recordedSounds() const { return sounds().effects(); }
    const std::vector<MusicChange>& recordedMusic() const { return sounds().musicChanges(); }
    // Frames finished so far, counted by waitForNextFrame, which the run loop
    // calls once between every two frames (so a run of N frames counts N - 1).
    std::uint64_t frameNumber() const { return sounds().frame(); }
};

// A resizable window with real sound. Throws std::runtime_error when no
// window can be opened, for example when there is no display.
std::unique_ptr<Backend> createWindowBackend(const BackendOptions& options = {});
// The window's desktop: links open in the default browser, texts go on the
// system clipboard. For use while a window back end is open.
DesktopSystem windowDesktopSystem();

// Needs no display, no sound device and no environment variables. Throws
// std::runtime_error when the frame cannot be allocated.
std::unique_ptr<HeadlessBackend> createHeadlessBackend(const BackendOptions& options = {});

}  // namespace lumi
