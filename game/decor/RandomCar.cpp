// Picks a look when it starts; leaving every camera's view schedules its end.
#include "game/decor/RandomCar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace gravenix {

GX_REGISTER(RandomCar) { t.field("sprite", &RandomCar::sprite); }

void RandomCar::Start() {
  if (sprite.size() <= 1) return;
  auto* sr = GetComponent<gx::SpriteRenderer>();
  const auto& pick = sprite[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(sprite.size())))];
  if (sr && pick) sr->sprite = pick;
}

void RandomCar::OnBecameInvisible() { gx::Destroy(gameObject(), kLinger); }

}  // namespace gravenix
