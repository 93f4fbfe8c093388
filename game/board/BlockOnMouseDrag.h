// Drags a block along its axis within the free cells, snaps it to a cell on release and detects the win.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/board/BlockKind.h"

namespace gx {
class Camera;
}

namespace gravenix {

class BlockOnMouseDrag : public gx::Component {
 public:
  float startX = 0, startY = 0;
  float myW = 0, myH = 0;
  // The block's kind as a digit (BlockKind) and its index in the board's level; the builder sets both.
  int type = 0;
  int block = -1;
  gx::Ref<gx::Camera> camera1;
  bool CanPlaySound = true;
  bool canMove = true;
  int min = 0, max = 0;
  gx::Vec3 offset;
  int tx = 0, ty = 0;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  bool horizontal() const { return slidesAlongX(kindOfDigit(type)); }
  // Held in the player's hand (shown lifted) or still sliding to a cell.
  bool held() const { return held_; }
  bool sliding() const { return sliding_; }
  // The picture follows the board model back to an anchor coordinate along the block's axis (an undo).
  void glideTo(int anchor);
  // The keyboard's move: cells along the block's axis at once, by the drag's rules, sound, counting and
  // win. A move the rules refuse only shakes the block. Returns whether the block moved.
  bool step(int cells);
  // The keyboard's choice of block is marked until another is chosen.
  void showSelected(bool on);
  bool selected() const { return selected_; }
  // The picture of block index on the board in play; none when it is gone or no board is built.
  static BlockOnMouseDrag* pictureOf(int block);
  // The cell of a world position on the board in play, rounding ties to even.
  static void cellOf(gx::Vec3 world, int& cx, int& cy);

 private:
  gx::Vec3 pointerWorld() const;
  void onWin();
  // What every move ends with, a release or a key: the grid, the kept play, the win from where it stands.
  void afterMove(gx::Vec3 at);
  void slideTo(float target);
  void showHeld(bool on);
  bool started_ = false;
  bool held_ = false;
  bool sliding_ = false;
  bool selected_ = false;
  int slides_ = 0;
  gx::Vec3 restScale_;
};

}  // namespace gravenix
