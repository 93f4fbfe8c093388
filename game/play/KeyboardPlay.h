// The board by keyboard: Tab picks a block, the arrows slide it, and the play shortcuts of the game panel.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class BlockOnMouseDrag;

// On the game panel beside MovePanel. Tab / Shift+Tab choose the next or previous block on the board
// (a press on a block chooses it too); the arrows along its axis slide it one cell by the drag's rules.
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, R retries, H asks for a hint, Enter on the win card goes
// on. Nothing answers while a pop-up covers the board but what that pop-up answers itself.
class KeyboardPlay : public gx::Component {
 public:
  void Update() override;

  // The block the keys move, by its index in the board's level; -1 when none is chosen.
  int selected() const { return selected_; }
  // Chooses the next (or previous) block still on the board, in level order from the key block.
  void cycle(bool backwards);

 private:
  void select(int block);
  void arrow(int cells, bool alongX);
  bool boardCovered() const;
  int selected_ = -1;
  int generation_ = -1;
  // An arrow pressed while the chosen block still slides is made once it stands.
  int pending_ = 0;
  bool pendingAlongX_ = false;
};

}  // namespace gravenix
