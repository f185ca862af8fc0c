#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/PlayState.h"

namespace lumidrift {

// Packs a position of one board into a few bytes and back, for the solver's
// search. What a position holds beyond the untouched board is the dot, the
// trail and the marks the trail left: a visited bit for each cell that can
// carry one and, since every lock stands open or closed with the others at
// rest, one bit for the locks.
class StateCoder {
  public:
    explicit StateCoder(const Board& start);

    // Everything about a position: the dot, the marks, every segment with its
    // visibility counter. decode turns it back into the same position.
    void encodeFull(const PlayState& state, std::vector<std::uint8_t>& out) const;
    PlayState decode(std::span<const std::uint8_t> bytes) const;

    // Only what decides the forward moves still open: the dot, the marks, the
    // visible segments, the newest segment, and whether a buried segment
    // holds a key. A forward move never looks at buried segments otherwise,
    // so positions with the same key play alike, however deep their old
    // trails lie; there are finitely many such keys even where circles let
    // the trail be buried without end.
    void encodeForward(const PlayState& state, std::vector<std::uint8_t>& out) const;

  private:
    void putCell(CellIndex cell, std::vector<std::uint8_t>& out) const;
    CellIndex getCell(std::span<const std::uint8_t> bytes, std::size_t& at) const;
    void putMarks(const PlayState& state, std::uint8_t flags, std::vector<std::uint8_t>& out) const;

    Board start_;
    // Cells whose code a trail can mark: floor, keys and locks of the map.
    std::vector<std::size_t> markable_;
    bool wideCells_;
};

}  // namespace lumidrift
