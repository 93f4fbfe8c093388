// An on/off switch that shrinks to 90 % of its resting size while held, on real time.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"

namespace gravenix {

class ShrinkToggleButton : public gx::Toggle {
 public:
  float defaultScale = 1;
  float pressScale = 0.9f;

  void Start() override;
  void OnPointerDown(const gx::PointerEvent& e) override;
  void OnPointerUp(const gx::PointerEvent& e) override;
  void OnApplicationFocus(bool focused) override;

 private:
  gx::Tween scaling_;
};

}  // namespace gravenix
