// Press feedback by size rather than tint, so sound switches read as pushed in.
#include "shell/widgets/ShrinkToggleButton.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "shell/widgets/ShrinkScale.h"

namespace gravenix {

GX_REGISTER(ShrinkToggleButton) {
  // The switch's own fields and its methods ("Click", "Toggle") come from the base type.
  t.base<gx::Toggle>("Toggle");
  t.field("defaultScale", &ShrinkToggleButton::defaultScale).field("pressScale", &ShrinkToggleButton::pressScale);
}

void ShrinkToggleButton::Start() {
  gx::Toggle::Start();
  // The resting size is whatever the layout gave the button, so scaled buttons keep their proportions.
  defaultScale = transform().localScale().x;
  pressScale = shrink::pressScaleFor(defaultScale);
}

void ShrinkToggleButton::OnPointerDown(const gx::PointerEvent& e) {
  gx::Toggle::OnPointerDown(e);
  shrink::scaleTo(*this, scaling_, pressScale, 0.1f);
}

void ShrinkToggleButton::OnPointerUp(const gx::PointerEvent& e) {
  gx::Toggle::OnPointerUp(e);
  shrink::scaleTo(*this, scaling_, defaultScale, 0.1f);
}

void ShrinkToggleButton::OnApplicationFocus(bool focused) {
  // A finger still down when the app went away never sends its release.
  if (!focused) shrink::scaleTo(*this, scaling_, defaultScale, 0.2f);
}

}  // namespace gravenix
