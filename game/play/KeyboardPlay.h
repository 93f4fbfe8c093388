// The board by keyboard: Tab picks a block, the arrows slide it, and the play shortcuts of the game panel.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class BlockOnMouseDrag;

// On the game panel beside MovePanel. Tab / Shift+Tab choose the next or previous block on the board
// (a press on a block chooses it too); the arrows along its axis slide it one cell by the drag's rules.
// Tab walks on from the last block to the panel's buttons (the focus walk's) and from the last of them
// back to the blocks. Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, R retries, H asks for a hint, Enter on
// the win card goes on. Nothing answers while a pop-up covers the board but what that pop-up answers itself.
class KeyboardPlay : public gx::Component {
 public:
  void OnEnable() override;
  void Update() override;

  // The block the keys move, by its index in the board's level; -1 when none is chosen.
  int selected() const { return selected_; }
  // Chooses the next (or previous) block still on the board, in level order from the key block; past
  // the last (before the first) it chooses none and answers false, so the walk goes on to the buttons.
  bool cycle(bool backwards);

 private:
  void select(int block);
  void arrow(int cells, bool alongX);
  bool boardCovered() const;
  // The board takes the keys: the game panel stands on screen and nothing covers the board.
  bool boardKeys() const;
  int selected_ = -1;
  int generation_ = -1;
  // An arrow pressed while the chosen block still slides is made once it stands.
  int pending_ = 0;
  bool pendingAlongX_ = false;
};

}  // namespace gravenix
