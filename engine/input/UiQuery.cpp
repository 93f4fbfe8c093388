// Driver queries over rectangles, renderer bounds and texts.
#include "engine/input/UiQuery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/PointerPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace gx {

std::optional<PixelRect> UiQuery::screenRectOf(GameObject& go) {
  UiLayout::run();
  Affine view = Camera::worldToWindowOf(Camera::main());
  Vec3 corners[4];
  if (auto* rt = go.GetComponent<RectTransform>()) {
    rt->GetWorldCorners(corners);
  } else {
    Bounds b;
    bool any = false;
    for (auto* g : go.GetComponents<Graphic>()) {
      Bounds gb;
      if (!g->worldBounds(gb)) continue;
      if (!any) b = gb;
      b.min = {std::min(b.min.x, gb.min.x), std::min(b.min.y, gb.min.y), 0};
      b.max = {std::max(b.max.x, gb.max.x), std::max(b.max.y, gb.max.y), 0};
      any = true;
    }
    if (!any) return std::nullopt;
    corners[0] = b.min;
    corners[1] = {b.min.x, b.max.y, 0};
    corners[2] = b.max;
    corners[3] = {b.max.x, b.min.y, 0};
  }
  PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto& c : corners) {
    Vec3 w = view.apply(c);
    r.x0 = std::min(r.x0, w.x);
    r.y0 = std::min(r.y0, w.y);
    r.x1 = std::max(r.x1, w.x);
    r.y1 = std::max(r.y1, w.y);
  }
  return r;
}

std::optional<std::string> UiQuery::textOf(GameObject& go) {
  if (auto* f = go.GetComponent<InputField>()) return f->text;
  if (auto* t = go.GetComponent<Text>()) return t->text;
  if (auto* t = go.GetComponentInChildren<Text>(true)) return t->text;
  return std::nullopt;
}

bool UiQuery::isShown(GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  auto shown = [](const Graphic& g) { return g.isActiveAndEnabled() && g.drawColor().a > 0; };
  bool any = false;
  for (auto* g : go.GetComponents<Graphic>()) any = any || shown(*g);
  if (!any) {
    std::vector<Graphic*> inside;
    go.GetComponentsInChildren<Graphic>(inside);
    for (auto* g : inside) any = any || shown(*g);
  }
  if (!any || CanvasGroup::alphaAt(go) <= 0) return false;
  auto r = screenRectOf(go);
  if (!r) return true;
  PixelRect vp = Screen::viewport();
  return !r->intersect(vp).empty();
}

GameObject* UiQuery::hitTest(Vec2 window) {
  UiLayout::run();
  if (GameObject* ui = PointerPicker::pickUi(window)) {
    GameObject* h = PointerPicker::pressHandler(ui);
    return h ? h : ui;
  }
  return PointerPicker::worldHandler(PointerPicker::pickWorld(window));
}

}  // namespace gx
