// Finds what lies under a window point: the topmost UI target first, then the topmost world object.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace gx {

class GameObject;

class PointerPicker {
 public:
  // The object of the topmost UI graphic with raycastTarget (or pointer handler with a rectangle)
  // under the point, inside its masks and not under a group that stops raycasts; null when none.
  static GameObject* pickUi(Vec2 window);
  // The topmost world object under the point: by the world picker when one is set (colliders),
  // else by sprite bounds in drawing order.
  static GameObject* pickWorld(Vec2 window);
  // Where UI press, click and hover events go: the first object from hit upward with a component
  // that receives the pointer.
  static GameObject* pressHandler(GameObject* hit);
  // Where drags go: as pressHandler, skipping handlers that pass drags on.
  static GameObject* dragHandler(GameObject* hit);
  // Where world OnMouse messages go: picked by sprite bounds, a decoration drawn over its object
  // (an icon, a glow) would swallow presses, so they go to the first object from the hit upward
  // that has a behaviour beyond drawing and layout; the hit object itself when none has.
  static GameObject* worldHandler(GameObject* hit);

  // A physics layer can take over world picking; the function gets the point on the main camera's plane.
  using WorldPicker = std::function<GameObject*(Vec2 world)>;
  static void setWorldPicker(WorldPicker picker);
};

}  // namespace gx
