// Finds what lies under a window point: the topmost UI target first, then the topmost world object.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace gx {

class GameObject;
struct DrawItem;

class PointerPicker {
 public:
  // The object of the topmost UI graphic with raycastTarget (or pointer handler with a rectangle)
  // under the point, inside its masks and not under a group that stops raycasts; null when none.
  static GameObject* pickUi(Vec2 window);
  // The same over a draw list already built, for asking about many points of one frame.
  static GameObject* pickUiAmong(const std::vector<DrawItem>& items, Vec2 window);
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

  // The frame just drawn, hit-tested where the pointer was: a pointer that has not moved since hovers
  // over what the player sees, without a draw list of its own every frame (the renderer calls this
  // with the items it drew, frame being the engine's frame count).
  static void noteDrawn(const std::vector<DrawItem>& items, Vec2 window, long frame);
  // The hits noted by the drawing of the frame before this one, when the pointer is still where it
  // was and the same scenes are loaded in the same viewport: ui as pickUi would give then, world as
  // pickWorld without a world picker (null when a UI hit was found). False: pick afresh.
  static bool drawnHits(Vec2 window, long frame, GameObject*& ui, GameObject*& world);
  static void forgetDrawn();
};

}  // namespace gx
