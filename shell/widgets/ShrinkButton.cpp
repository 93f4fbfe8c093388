// Press feedback by size rather than tint, so round icon buttons read as pushed in.
#include "shell/widgets/ShrinkButton.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "shell/widgets/ShrinkScale.h"

namespace gravenix {

GX_REGISTER(ShrinkButton) {
  // The button's own fields and its "Click" method come from the base type.
  t.base<gx::Button>("Button");
  t.field("defaultScale", &ShrinkButton::defaultScale).field("pressScale", &ShrinkButton::pressScale);
}

void ShrinkButton::Start() {
  // The resting size is whatever the layout gave the button, so scaled buttons keep their proportions.
  defaultScale = transform().localScale().x;
  pressScale = shrink::pressScaleFor(defaultScale);
}

void ShrinkButton::OnPointerDown(const gx::PointerEvent& e) {
  gx::Button::OnPointerDown(e);
  shrink::scaleTo(*this, scaling_, pressScale, 0.1f);
}

void ShrinkButton::OnPointerUp(const gx::PointerEvent& e) {
  gx::Button::OnPointerUp(e);
  shrink::scaleTo(*this, scaling_, defaultScale, 0.1f);
}

void ShrinkButton::OnApplicationFocus(bool focused) {
  // A finger still down when the app went away never sends its release.
  if (!focused) shrink::scaleTo(*this, scaling_, defaultScale, 0.2f);
}

}  // namespace gravenix
