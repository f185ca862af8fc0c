/*
 * Holds the cell codes of a level in one flat row-major vector and rewrites them in place. fromMap
 * fills it and notes the key and lock cells in the same pass, so setLocksOpen can go straight to
 * the locks. Lookups go through offsetOf, which does no range check, so a cell that may lie
 * outside must pass isOnBoard first.
 */
#include "board/Board.h"

#include <algorithm>

namespace lumidrift {

Board::Board(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

Board Board::fromMap(std::string_view map, int rows, int columns) {
    Board board(rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            CellIndex cell{row, column};
            // A character without a code becomes a wall. The index is unchecked, so the map must
            // hold at least rows x columns characters.
            CellCode code = codeOfMapCharacter(map[board.offsetOf(cell)]).value_or(CellCode::Wall);
            board.at(cell) = code;
            if (code == CellCode::Key) {
                board.keyCells_.push_back(cell);
            } else if (code == CellCode::Lock) {
                board.lockCells_.push_back(cell);
            }
        }
    }
    return board;
}

bool Board::isOnBoard(CellIndex cell) const {
    return cell.row >= 0 && cell.row < rows_ && cell.column >= 0 && cell.column < columns_;
}

CellCode Board::code(CellIndex cell) const {
    return cells_[offsetOf(cell)];
}

void Board::changeLine(CellIndex from, CellIndex to, bool unmark) {
    // Taking the smaller and larger ends lets the run be given in either direction.
    for (int row = std::min(from.row, to.row); row <= std::max(from.row, to.row); ++row) {
        for (int column = std::min(from.column, to.column);
             column <= std::max(from.column, to.column); ++column) {
            CellCode& code = at({row, column});
            // Codes hold no count of passes: a cell marked twice is cleared by one unmarking.
            code = unmark ? unmarked(code) : marked(code);
        }
    }
}

void Board::setLocksOpen(bool open) {
    for (CellIndex cell : lockCells_) {
        CellCode& code = at(cell);
        code = open ? opened(code) : closed(code);
    }
}

bool Board::isMoveableTile(CellIndex cell) const {
    CellCode cellCode = code(cell);
    return cellCode != CellCode::Wall && cellCode != CellCode::Stuck;
}

CellIndex Board::findAnotherTeleport(CellIndex cell) const {
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            CellIndex candidate{row, column};
            // With teleports at (1, 2) and (4, 0), asking from either one gives the other.
            if (candidate != cell && code(candidate) == CellCode::Teleport) {
                return candidate;
            }
        }
    }
    return kNoCell;
}

std::size_t Board::offsetOf(CellIndex cell) const {
    // With 5 columns, cell (2, 3) lies at 2 * 5 + 3 = 13.
    return static_cast<std::size_t>(cell.row * columns_ + cell.column);
}

}  // namespace lumidrift
