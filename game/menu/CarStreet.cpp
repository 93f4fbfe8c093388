// One pair of street cars: where they start, where they go and how long they take.
#include "game/menu/CarStreet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/tween/ArgTween.h"

namespace gravenix {

namespace {
const gx::Prefab* pick(const std::vector<std::shared_ptr<const gx::Prefab>>& cars) {
  return cars[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(cars.size())))].get();
}

gx::GameObject* drive(const gx::Prefab& tpl, gx::Vec3 from, float rotation, gx::Vec3 to, float seconds) {
  gx::GameObject* car = gx::Instantiate(tpl, from, rotation);
  if (!car) return nullptr;
  car->transform().setLocalScale({0.3f, 0.3f, 1});
  // A car that has crossed the street is gone for good; left standing, they would pile up all session.
  gx::Ref<gx::GameObject> self(car);
  gx::ArgTween::MoveTo(car,
                       gx::ArgTween::Hash("position", to, "time", seconds, "easetype", "linear", "oncomplete", [self] {
                         if (self) gx::Destroy(self.get());
                       }));
  return car;
}
}  // namespace

void startCarPair(const std::vector<std::shared_ptr<const gx::Prefab>>& cars, gx::GameObject* road1,
                  gx::GameObject* road2) {
  if (cars.empty() || !road1 || !road2) return;
  const float y1 = road1->transform().position().y;
  const float y2 = road2->transform().position().y;
  gx::GameObject* made[2] = {nullptr, nullptr};
  if (const gx::Prefab* a = pick(cars)) {
    gx::Vec3 from{-7, y2 - gx::Random::Range(0.2f, 0.4f), 0};
    gx::Vec3 to{7, y2 - gx::Random::Range(0.2f, 0.4f), 0};
    made[0] = drive(*a, from, 0, to, static_cast<float>(gx::Random::Range(28, 32)));
  }
  if (const gx::Prefab* b = pick(cars)) {
    gx::Vec3 from{5, y1 + gx::Random::Range(0.2f, 0.4f), 0};
    gx::Vec3 to{-7, y1 + gx::Random::Range(0.2f, 0.4f), 0};
    made[1] = drive(*b, from, 180, to, static_cast<float>(gx::Random::Range(30, 35)));
  }
  for (gx::GameObject* car : made)
    if (car)
      for (auto& child : car->children()) child->SetActive(false);
}

}  // namespace gravenix
