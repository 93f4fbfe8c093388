// Making and driving one toy car: its size, its run across the scene and its end.
#include "game/decor/ToyCar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/tween/ArgTween.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {

const gx::Prefab* ToyCar::pick(const std::vector<std::shared_ptr<const gx::Prefab>>& cars) {
  if (cars.empty()) return nullptr;
  return cars[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(cars.size())))].get();
}

gx::GameObject* ToyCar::drive(const gx::Prefab& tpl, gx::Vec3 from, float rotation, gx::Vec3 to, float seconds) {
  gx::GameObject* car = gx::Instantiate(tpl, from, rotation);
  if (!car) return nullptr;
  car->transform().setLocalScale({0.3f, 0.3f, 1});
  for (auto& child : car->children()) child->SetActive(false);
  DecorHold::mark(car);
  // A car that has crossed the scene is gone for good; left standing, they would pile up all session.
  gx::Ref<gx::GameObject> self(car);
  gx::ArgTween::MoveTo(car,
                       gx::ArgTween::Hash("position", to, "time", seconds, "easetype", "linear", "oncomplete", [self] {
                         if (self) gx::Destroy(self.get());
                       }));
  return car;
}

}  // namespace gravenix
