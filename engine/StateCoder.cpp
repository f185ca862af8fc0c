/*
 * Turns a position into bytes by writing the dot, a flags byte and one bit per markable cell, then
 * trail segments as two cells and a counter. The constructor fixes the list of markable cells once
 * from the start board, and the writer and the reader both walk that list, so bytes only make
 * sense to a coder built from the same board. decode replays the marks onto a fresh start position
 * and reads segments until the bytes run out. It reads the layout of encodeFull; the output of
 * encodeForward serves as a lookup key.
 */
#include "engine/StateCoder.h"

#include <algorithm>

namespace lumidrift {

namespace {

constexpr std::uint8_t kLocksOpen = 1;
constexpr std::uint8_t kBuriedKey = 2;

// Visibility counters are small and mostly 0 or just below: zigzag varints.
void putCount(int count, std::vector<std::uint8_t>& out) {
    // Zigzag folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and counters
    // from -64 to 63 take one byte.
    auto value = static_cast<std::uint32_t>((count << 1) ^ (count >> 31));
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// Reads seven bits per byte, lowest group first, until a byte without the high bit, and leaves
// `at` just behind the counter for the next field.
int getCount(std::span<const std::uint8_t> bytes, std::size_t& at) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = bytes[at++];
        value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
    return static_cast<int>(value >> 1) ^ -static_cast<int>(value & 1);
}

bool isMarked(CellCode code) {
    return isVisited(code);
}

bool locksOpen(const Board& board) {
    const auto& locks = board.lockCells();
    return std::any_of(locks.begin(), locks.end(),
                       [&](CellIndex cell) { return board.code(cell) == CellCode::OpenLock; });
}

// Both end cells of a segment count, so a key on which a buried segment starts or stops is found
// too.
bool buriedSegmentHoldsKey(const PlayState& state) {
    const auto& keys = state.board.keyCells();
    const auto& lines = state.trail.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const MyLine& line) {
        return !line.isVisible() && std::any_of(keys.begin(), keys.end(), [&](CellIndex key) {
            return isLineContainPoint(line, key);
        });
    });
}

}  // namespace

// Up to 256 cells the largest offset is 255 and fits one byte; a larger board spends two bytes on
// every cell.
StateCoder::StateCoder(const Board& start)
    : start_(start), wideCells_(start.rows() * start.columns() > 256) {
    const auto& cells = start.cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CellCode code = cells[i];
        if (code == CellCode::Floor || code == CellCode::Key || code == CellCode::Lock) {
            markable_.push_back(i);
        }
    }
}

void StateCoder::putCell(CellIndex cell, std::vector<std::uint8_t>& out) const {
    auto offset = static_cast<unsigned>(cell.row * start_.columns() + cell.column);
    if (wideCells_) {
        out.push_back(static_cast<std::uint8_t>(offset >> 8));
    }
    out.push_back(static_cast<std::uint8_t>(offset));
}

CellIndex StateCoder::getCell(std::span<const std::uint8_t> bytes, std::size_t& at) const {
    unsigned offset = bytes[at++];
    if (wideCells_) {
        offset = (offset << 8) | bytes[at++];
    }
    int value = static_cast<int>(offset);
    return {value / start_.columns(), value % start_.columns()};
}

// A byte is flushed after its eighth bit and after the last cell: 10 markable cells give two
// bytes, the second with two bits in use, and none give no bytes.
void StateCoder::putMarks(const PlayState& state, std::uint8_t flags,
                          std::vector<std::uint8_t>& out) const {
    putCell(state.dotCell, out);
    out.push_back(flags);
    const auto& cells = state.board.cells();
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < markable_.size(); ++i) {
        if (isMarked(cells[markable_[i]])) {
            bits |= static_cast<std::uint8_t>(1u << (i % 8));
        }
        if (i % 8 == 7 || i + 1 == markable_.size()) {
            out.push_back(bits);
            bits = 0;
        }
    }
}

void StateCoder::encodeFull(const PlayState& state, std::vector<std::uint8_t>& out) const {
    out.reserve(out.size() + 4 + markable_.size() / 8 + state.trail.lines().size() * 5);
    putMarks(state, locksOpen(state.board) ? kLocksOpen : 0, out);
    for (const MyLine& line : state.trail.lines()) {
        putCell(line.fromIndex, out);
        putCell(line.toIndex, out);
        putCount(line.activeCount, out);
    }
}

void StateCoder::encodeForward(const PlayState& state, std::vector<std::uint8_t>& out) const {
    std::uint8_t flags = locksOpen(state.board) ? kLocksOpen : 0;
    if (buriedSegmentHoldsKey(state)) {
        flags |= kBuriedKey;
    }
    putMarks(state, flags, out);
    // The newest segment is written even when hidden, because a slide tests it for a way back
    // whatever its visibility. Standing first, it also stays told apart from the other segments; a
    // visible one appears again in the loop below.
    if (!state.trail.empty()) {
        const MyLine& newest = state.trail.newest();
        putCell(newest.fromIndex, out);
        putCell(newest.toIndex, out);
        putCount(newest.activeCount, out);
    }
    for (const MyLine& line : state.trail.lines()) {
        if (line.isVisible()) {
            putCell(line.fromIndex, out);
            putCell(line.toIndex, out);
            putCount(line.activeCount, out);
        }
    }
}

PlayState StateCoder::decode(std::span<const std::uint8_t> bytes) const {
    std::size_t at = 0;
    PlayState state = PlayState::start(start_);
    state.dotCell = getCell(bytes, at);
    bool open = (bytes[at++] & kLocksOpen) != 0;
    // A visited lock is an open one that was marked: open them all to mark,
    // then close the rest if the locks stand closed.
    state.board.setLocksOpen(true);
    for (std::size_t i = 0; i < markable_.size(); ++i) {
        if ((bytes[at + i / 8] >> (i % 8) & 1) != 0) {
            int offset = static_cast<int>(markable_[i]);
            CellIndex cell{offset / start_.columns(), offset % start_.columns()};
            state.board.changeLine(cell, cell, false);
        }
    }
    state.board.setLocksOpen(open);
    // Rounds up to whole bytes, matching the flushes in putMarks: 10 cells skip (10 + 7) / 8 = 2
    // bytes.
    at += (markable_.size() + 7) / 8;
    auto& lines = state.trail.lines();
    while (at < bytes.size()) {
        CellIndex from = getCell(bytes, at);
        CellIndex to = getCell(bytes, at);
        lines.push_back(MyLine{from, to, getCount(bytes, at)});
    }
    return state;
}

}  // namespace lumidrift
