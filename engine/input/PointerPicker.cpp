// Hit testing over the frame's draw list, topmost first.
#include "engine/input/PointerPicker.h"

#include "engine/core/GameObject.h"
#include "engine/input/DragPolicy.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentKinds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"

namespace gx {

namespace {
PointerPicker::WorldPicker& worldPicker() {
  static PointerPicker::WorldPicker p;
  return p;
}

Vec3 toWorld(Vec2 window) {
  Camera* cam = Camera::main();
  Vec3 w = Camera::worldToWindowOf(cam).inverse().apply({window.x, window.y, 0});
  return {w.x, w.y, 0};
}

bool inViewport(Vec2 w) { return Screen::viewport().contains(w.x, w.y); }

bool wantsPointer(const Component& c, bool forDrag) {
  if (!c.enabled() || !c.receivesPointer()) return false;
  if (!forDrag) return true;
  auto* policy = dynamic_cast<const DragPolicy*>(&c);
  return !policy || policy->handlesDrag();
}

GameObject* handler(GameObject* hit, bool forDrag) {
  for (GameObject* g = hit; g; g = g->parent())
    for (auto& c : g->components())
      if (wantsPointer(*c, forDrag)) return g;
  return nullptr;
}
}  // namespace

void PointerPicker::setWorldPicker(WorldPicker p) { worldPicker() = std::move(p); }

GameObject* PointerPicker::pickUi(Vec2 window) {
  if (!inViewport(window)) return nullptr;
  auto items = DrawList::build(Camera::main());
  Vec3 world = toWorld(window);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->ui || !it->blocksRaycasts) continue;
    if (it->clip && !it->clip->contains(window.x, window.y)) continue;
    if (it->graphic) {
      if (it->graphic->raycastTarget && it->graphic->hitTest(world)) return it->object;
    } else if (uiRectOf(*it->object->components().front())
                   .contains(it->object->transform().InverseTransformPoint(world).xy())) {
      return it->object;
    }
  }
  return nullptr;
}

GameObject* PointerPicker::pickWorld(Vec2 window) {
  if (!inViewport(window)) return nullptr;
  Vec3 world = toWorld(window);
  if (worldPicker()) return worldPicker()(world.xy());
  auto items = DrawList::build(Camera::main());
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->ui || !it->graphic || !it->blocksRaycasts) continue;
    if (it->clip && !it->clip->contains(window.x, window.y)) continue;
    if (it->graphic->raycastTarget && it->graphic->hitTest(world)) return it->object;
  }
  return nullptr;
}

GameObject* PointerPicker::worldHandler(GameObject* hit) {
  if (worldPicker()) return hit;  // colliders say exactly which object was meant
  for (GameObject* g = hit; g; g = g->parent())
    for (auto& c : g->components())
      if (!c->isPendingDestroyOrDead() && ComponentKinds::of(*c) == 0 && !dynamic_cast<const Camera*>(c.get()))
        return g;
  return hit;
}

GameObject* PointerPicker::pressHandler(GameObject* hit) { return handler(hit, false); }
GameObject* PointerPicker::dragHandler(GameObject* hit) { return handler(hit, true); }

}  // namespace gx
