// A passer-by walks 6 units in a straight line, facing its way, and is destroyed when it arrives.
#include "game/decor/RandomEvent.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {

GX_REGISTER(RandomEvent) {
  t.field("posL", &RandomEvent::posL)
      .field("posR", &RandomEvent::posR)
      .field("list", &RandomEvent::list)
      .field("durationMove", &RandomEvent::durationMove)
      .field("time", &RandomEvent::time);
}

void RandomEvent::Update() {
  float t = gx::Time::timeSinceLevelLoad();
  if (t < static_cast<float>(time) || DecorHold::held()) return;
  time = static_cast<int>(std::floor(t)) + kEvery;
  send(gx::Random::Range(0, 2));
}

gx::GameObject* RandomEvent::send(int c) {
  gx::GameObject* from = (c == 0 ? posL : posR).get();
  if (!from || list.empty()) return nullptr;
  const auto& tpl = list[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(list.size())))];
  if (!tpl) return nullptr;
  gx::Vec3 at = from->transform().position();
  gx::GameObject* walker = gx::Instantiate(*tpl, at, 0);
  if (!walker) return nullptr;
  if (c != 0) {
    gx::Vec3 s = walker->transform().localScale();
    walker->transform().setLocalScale({-s.x, s.y, s.z});
  }
  DecorHold::mark(walker);
  gx::Ref<gx::GameObject> self(walker);
  gx::DOLocalMoveX(walker, at.x + (c == 0 ? kWalk : -kWalk), durationMove).SetEase(gx::Ease::Linear).OnComplete([self] {
    if (gx::GameObject* w = self.get()) gx::Destroy(w);
  });
  return walker;
}

}  // namespace gravenix
