#pragma once

namespace lumidrift {

// The one font of every screen, popup, notice and the simulated ad that the
// code builds itself; scene files name it on their own.
inline constexpr const char* kGameFont = "font/pacifico.ttf";

}  // namespace lumidrift
