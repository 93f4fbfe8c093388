// Fades a whole UI subtree and switches its interaction and hit testing on or off.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Fadeable.h"

namespace gx {

class CanvasGroup : public Component, public Fadeable {
 public:
  float groupAlpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const override { return groupAlpha; }
  void setAlpha(float a) override { groupAlpha = a; }

  // The combined state of every enabled group from this object up (stopping at one that ignores its parents).
  static float alphaAt(const GameObject& go);
  static bool interactableAt(const GameObject& go);
  static bool blocksRaycastsAt(const GameObject& go);
};

}  // namespace gx
