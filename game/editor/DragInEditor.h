// Takes a piece from the editor's palette or board, drags it over the board and drops it on whole cells.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {
class Camera;
class SpriteRenderer;
class Text;
}  // namespace gx

namespace gravenix {

class LevelEditor;

class DragInEditor : public gx::Component {
 public:
  // Depth of a held piece, in front of the board.
  static constexpr float kHeldZ = -0.02f;

  gx::Ref<gx::Text> txtSize;
  gx::Ref<LevelEditor> levelEditor;
  gx::Vec3 screenPoint;
  gx::Vec3 offset;
  gx::Ref<gx::Camera> cam;
  int myId = 0;
  std::vector<gx::Vec2> polyBounds;
  std::vector<gx::Vec2> currentStartPoses;
  bool placed = false;
  gx::Ref<gx::GameObject> placerect;
  gx::Ref<gx::SpriteRenderer> chessBoard;
  float zoomx = 1;
  float zoomy = 1;
  gx::Ref<gx::GameObject> container;
  bool canplace = false;
  gx::Vec2 cGridPos;

  void Start() override;
  void OnMouseEnter() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // The cell under the held piece; sets cGridPos and canplace and moves the placement rectangle.
  void findCell();
  // Whether any cell of the held piece at cGridPos is taken ("free" when it does not fit).
  bool occupiedAt() const;
  void mark(int state);

 private:
  gx::Vec3 pointerWorld() const;
  void fitToCells(gx::GameObject* go) const;
  LevelEditor* editor() const;
};

}  // namespace gravenix
