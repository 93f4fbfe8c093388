// Turns the primary pointer into UI pointer events and world OnMouse events each frame.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace gx {

class GameObject;

// UI is tested first; a press that hits no UI goes to the world. The object that took a press keeps
// receiving drags and the release until the pointer goes up, wherever the pointer is.
class InputSystem : public System {
 public:
  static InputSystem& get();
  static void ensureRegistered();

  // Reference pixels the pointer must move before a press becomes a drag.
  float dragThreshold = 10;

  // Objects holding the pointer now (for the driver and tests).
  GameObject* pressedUi() const { return uiPress_.get(); }
  GameObject* pressedWorld() const { return worldPress_.get(); }

  void onInput() override;
  void onReset() override;
  int order() const override { return -100; }

 private:
  InputSystem() = default;
  void dispatch();
  Ref<GameObject> uiPress_, uiDrag_, uiEnter_, worldPress_, worldEnter_;
  bool dragging_ = false, eligibleForClick_ = false, worldHeld_ = false, uiHeld_ = false;
  float pressX_ = 0, pressY_ = 0;
};

}  // namespace gx
