#pragma once

#include "engine/MoveEvents.h"

namespace lumi {
class Node;
}

namespace lumidrift {

class BoardView;
class MoveEngine;
class UndoCounter;
class WinPopup;

// What the rules report, each passed to the part of the play screen that
// shows it. Animations that end a move or re-enable swipes report back to
// the rules.
class PlayEvents final : public MoveEvents {
  public:
    PlayEvents(BoardView& board, UndoCounter& undo, WinPopup& win)
        : board_(board), undo_(undo), win_(win) {}

    // The screen runs the re-enable of swipes; the root is where popups go.
    // Both outlive these events.
    void attach(lumi::Node* screen, lumi::Node* root);
    // The rules these events report back to; they outlive no part.
    void bind(MoveEngine& engine) { engine_ = &engine; }

    void lineAdded(const MyLine& line) override;
    void lineRemoved(const MyLine& line) override;
    void lineHidden(int position) override;
    void lineShown(int position) override;
    void dotMoved(const DotMove& move) override;
    void dotPlaced(CellIndex cell) override;
    void locksChanged(bool open) override;
    void soundPlayed(Sound sound) override;
    void popupShown(Popup popup) override;
    void undoStockChanged(int delta, int stock) override;
    void swipeReenableScheduled() override;
    void levelWon(bool firstWin) override;

  private:
    BoardView& board_;
    UndoCounter& undo_;
    WinPopup& win_;
    // The screen that owns these events, and its root, which the screen's
    // tree keeps alive; a counted handle on the owner would keep it forever.
    lumi::Node* screen_ = nullptr;
    lumi::Node* root_ = nullptr;
    MoveEngine* engine_ = nullptr;
};

}  // namespace lumidrift
