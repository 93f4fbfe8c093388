// Hit testing over the frame's draw list, topmost first.
#include "engine/input/PointerPicker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

GameObject* uiAmong(const std::vector<DrawItem>& items, Vec2 window) {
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

GameObject* worldAmong(const std::vector<DrawItem>& items, Vec2 window) {
  Vec3 world = toWorld(window);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->ui || !it->graphic || !it->blocksRaycasts) continue;
    if (it->clip && !it->clip->contains(window.x, window.y)) continue;
    if (it->graphic->raycastTarget && it->graphic->hitTest(world)) return it->object;
  }
  return nullptr;
}

struct Drawn {
  bool valid = false;
  long frame = 0;
  Vec2 window{};
  PixelRect viewport{};
  std::vector<int> scenes;  // handles, in load order
  Ref<GameObject> ui, world;
  bool hadUi = false, hadWorld = false;
};

Drawn& drawn() {
  static Drawn d;
  return d;
}

std::vector<int> sceneHandles() {
  std::vector<int> out;
  for (auto& s : Engine::get().scenes()) out.push_back(s->handle());
  return out;
}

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
  return uiAmong(DrawList::build(Camera::main()), window);
}

GameObject* PointerPicker::pickUiAmong(const std::vector<DrawItem>& items, Vec2 window) {
  return inViewport(window) ? uiAmong(items, window) : nullptr;
}

GameObject* PointerPicker::pickWorld(Vec2 window) {
  if (!inViewport(window)) return nullptr;
  if (worldPicker()) return worldPicker()(toWorld(window).xy());
  return worldAmong(DrawList::build(Camera::main()), window);
}

void PointerPicker::noteDrawn(const std::vector<DrawItem>& items, Vec2 window, long frame) {
  Drawn& d = drawn();
  d.valid = true;
  d.frame = frame;
  d.window = window;
  d.viewport = Screen::viewport();
  d.scenes = sceneHandles();
  GameObject* ui = inViewport(window) ? uiAmong(items, window) : nullptr;
  GameObject* world = ui || worldPicker() || !inViewport(window) ? nullptr : worldAmong(items, window);
  d.ui = ui;
  d.world = world;
  d.hadUi = ui != nullptr;
  d.hadWorld = world != nullptr;
}

bool PointerPicker::drawnHits(Vec2 window, long frame, GameObject*& ui, GameObject*& world) {
  Drawn& d = drawn();
  if (!d.valid || d.frame != frame - 1 || !(d.window == window)) return false;
  PixelRect vp = Screen::viewport();
  if (vp.x0 != d.viewport.x0 || vp.y0 != d.viewport.y0 || vp.x1 != d.viewport.x1 || vp.y1 != d.viewport.y1)
    return false;
  // An object hit then and destroyed since leaves a hole whose object underneath only a fresh pick knows.
  if ((d.hadUi && !d.ui) || (d.hadWorld && !d.world) || d.scenes != sceneHandles()) return false;
  ui = d.ui.get();
  world = d.world.get();
  // Colliders answer at once, with the places physics has moved them to since.
  if (!ui && worldPicker() && inViewport(window)) world = worldPicker()(toWorld(window).xy());
  return true;
}

void PointerPicker::forgetDrawn() { drawn() = Drawn{}; }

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
