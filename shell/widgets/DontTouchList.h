// Screen areas around listed objects where touches are refused.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gravenix {

class DontTouchList : public gx::Component {
 public:
  // Weak, so it reads empty once the scene that held the list is gone.
  static inline gx::Ref<DontTouchList> instane;

  std::vector<gx::Ref<gx::GameObject>> posNotTouch;

  // False when the world point falls within 0.7 units (each axis, exclusive) of a listed object.
  bool isTouch(gx::Vec3 touchScreen) const;

  void Awake() override;
};

}  // namespace gravenix
