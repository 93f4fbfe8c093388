// One opacity step per physics step, turning at the band's edges.
#include "game/decor/flashRed.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/anim/DecorHold.h"

namespace Vennick_gravenix {

GX_REGISTER(flashRed) { t.field("spd", &flashRed::spd); }

void flashRed::Start() { sp = GetComponent<gx::SpriteRenderer>(); }

void flashRed::FixedUpdate() {
  gx::SpriteRenderer* r = sp.get();
  if (!r || gravenix::DecorHold::held()) return;
  gx::Color c = r->color();
  c.a += spd;
  r->setColor(c);
  if (c.a <= 0.3f || c.a > 0.7f) spd = -spd;
}

}  // namespace Vennick_gravenix
