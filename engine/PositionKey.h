#pragma once

#include <string>

#include "engine/MoveEngine.h"
#include "engine/PlayState.h"

namespace lumidrift {

// Compact byte strings that tell positions apart, for the solver's search and
// for spotting a chain of moves that never ends.

// Only what decides the forward moves still open from a position: the dot,
// the codes, the visible segments, the newest segment, and whether a hidden
// segment holds a key. Hidden segments are otherwise never looked at by a
// forward move, so two positions with the same key play alike from here on,
// however deep their old trails are buried.
std::string forwardPositionKey(const PlayState& state);

// The forward position key with the end of a pending forward move added:
// when it comes round again within one chain, the chain never ends.
std::string chainKey(const PlayState& state, const MoveEngine::MoveEnd& end);

}  // namespace lumidrift
