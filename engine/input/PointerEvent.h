// What a UI pointer hook is told: where the pointer is, where it went down and who holds it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gx {

class GameObject;

struct PointerEvent {
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 delta;          // movement since the last frame, screen pixels
  Vec2 pressPosition;  // where the pointer went down
  Vec3 worldPosition;  // position on the main camera's plane
  int button = 0;
  int pointerId = -1;  // -1 mouse or driver, else the touch's fingerId
  bool dragging = false;
  bool eligibleForClick = false;
  // Weak, as an earlier handler of the same event may have destroyed any of them.
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes drags
  Ref<GameObject> pointerEnter;  // the object under the pointer
};

}  // namespace gx
