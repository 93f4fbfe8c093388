// Point queries over every enabled collider of the loaded scenes.
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace gx {

Vec2 Physics2D::gravity{0, -9.81f};

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, bool includeTriggers) {
  struct Hit {
    Collider2D* c;
    float z;
    int order;
  };
  std::vector<Hit> hits;
  int order = 0;
  Engine::get().forEachObject(
      [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto* c : g.GetComponents<Collider2D>()) {
          ++order;
          if (!c->enabled() || (!includeTriggers && c->isTrigger)) continue;
          if (c->OverlapPoint(p)) hits.push_back({c, g.transform().position().z, order});
        }
      },
      false);
  // Lower z is nearer the camera; among equals the later-drawn object is on top.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.z != b.z ? a.z < b.z : a.order > b.order; });
  std::vector<Collider2D*> out;
  for (auto& h : hits) out.push_back(h.c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, bool includeTriggers) {
  auto all = OverlapPointAll(p, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

}  // namespace gx
