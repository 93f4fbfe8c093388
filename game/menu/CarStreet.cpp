// One pair of street cars: where they start, where they go and how long they take.
#include "game/menu/CarStreet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/decor/ToyCar.h"

namespace gravenix {

void startCarPair(const std::vector<std::shared_ptr<const gx::Prefab>>& cars, gx::GameObject* road1,
                  gx::GameObject* road2) {
  if (cars.empty() || !road1 || !road2) return;
  const float y1 = road1->transform().position().y;
  const float y2 = road2->transform().position().y;
  if (const gx::Prefab* a = ToyCar::pick(cars)) {
    gx::Vec3 from{-7, y2 - gx::Random::Range(0.2f, 0.4f), 0};
    gx::Vec3 to{7, y2 - gx::Random::Range(0.2f, 0.4f), 0};
    ToyCar::drive(*a, from, 0, to, static_cast<float>(gx::Random::Range(28, 32)));
  }
  if (const gx::Prefab* b = ToyCar::pick(cars)) {
    gx::Vec3 from{5, y1 + gx::Random::Range(0.2f, 0.4f), 0};
    gx::Vec3 to{-7, y1 + gx::Random::Range(0.2f, 0.4f), 0};
    ToyCar::drive(*b, from, 180, to, static_cast<float>(gx::Random::Range(30, 35)));
  }
}

}  // namespace gravenix
