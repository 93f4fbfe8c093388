// Canvas group state and its inheritance up the tree.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ComponentKinds.h"

namespace gx {

GX_REGISTER(CanvasGroup) {
  t.field("alpha", &CanvasGroup::groupAlpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// By the components' cached roles: every button asks this up its whole branch every frame.
template <class F>
void walkGroups(const GameObject& go, F&& fn) {
  for (const GameObject* g = &go; g; g = g->parent()) {
    // Most objects up a branch hold no group at all.
    if (!(ComponentKinds::allOf(*g) & ComponentKinds::CanvasGroup)) continue;
    for (auto& c : g->components()) {
      if (c->isPendingDestroyOrDead() || !(ComponentKinds::of(*c) & ComponentKinds::CanvasGroup)) continue;
      auto* cg = static_cast<const CanvasGroup*>(c.get());
      if (!cg->enabled()) continue;
      fn(*cg);
      if (cg->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::alphaAt(const GameObject& go) {
  float a = 1;
  walkGroups(go, [&](const CanvasGroup& g) { a *= std::clamp(g.groupAlpha, 0.f, 1.f); });
  return a;
}

bool CanvasGroup::interactableAt(const GameObject& go) {
  bool on = true;
  walkGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& go) {
  bool on = true;
  walkGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace gx
