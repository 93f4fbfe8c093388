// Playing a slot's animation, or the kit's punch when its template has no clip.
#include "shell/promo/PromoAnim.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/FluentTween.h"

namespace gravenix {

void PromoAnim::play(gx::GameObject* go) {
  if (!go) return;
  if (auto* anim = go->GetComponent<gx::Animation>(); anim && anim->Play()) return;
  gx::FluentTween::Kill(&go->transform(), true);
  gx::DOPunchScale(go, {0.12f, 0.12f, 0}, 0.3f, 6, 0.5f).SetUpdate(true);
}

}  // namespace gravenix
