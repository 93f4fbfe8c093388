// Tree walk of the layout pass.
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/ComponentKinds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace gx {

namespace {
// The parts of a rectangle's bottom and top that the screen's covered edges lie over.
struct Covered {
  float bottom = 0, top = 0;
};

// A root screen-space canvas's covered edges in canvas units: the window's, less any band beyond the viewport.
Covered canvasCovered(const Canvas& canvas) {
  Screen::Insets in = Screen::safeInsets();
  if (in.top <= 0 && in.bottom <= 0) return {};
  if (canvas.renderMode == RenderMode::WorldSpace || !canvas.isRootCanvas()) return {};
  PixelRect vp = Screen::viewport();
  if (vp.height() <= 0) return {};
  float unitsPerPixel = canvas.canvasSize().y / vp.height();
  float top = std::max(0.f, in.top - vp.y0), bottom = std::max(0.f, in.bottom - (Screen::height() - vp.y1));
  return {bottom * unitsPerPixel, top * unitsPerPixel};
}

// What of the parent's covered edges reaches into the child's rectangle, in the child's units.
Covered childCovered(const Covered& parentCovered, const Rect& parent, const Transform& tr, const Rect& own) {
  if (parentCovered.top <= 0 && parentCovered.bottom <= 0) return {};
  float sy = tr.localScale().y;
  if (!(sy > 0)) return {};
  float y = tr.localPosition().y;
  float topGap = parent.yMax() - (y + own.yMax() * sy), bottomGap = (y + own.yMin() * sy) - parent.yMin();
  return {std::max(0.f, parentCovered.bottom - bottomGap) / sy, std::max(0.f, parentCovered.top - topGap) / sy};
}

// parent: the rectangle of go's parent, as RectTransform::parentRect() would find it.
void layOut(GameObject& go, const Rect& parent, const Covered& covered) {
  if (!go.activeSelf()) return;
  ComponentKinds::fillMemo(go);
  const GameObject::ComponentMemo& memo = go.componentMemo();
  auto* canvas = static_cast<Canvas*>(memo.found[0]);
  auto* fitter = static_cast<ContentSizeFitter*>(memo.found[1]);
  auto* rt = static_cast<RectTransform*>(memo.found[2]);
  auto* group = static_cast<LayoutGroup*>(memo.found[3]);
  if (canvas && canvas->enabled()) canvas->place();
  if (fitter && fitter->enabled()) fitter->fit();
  if (rt) {
    rt->setCoveredEdges(covered.bottom, covered.top);
    rt->syncWithin(parent);
  }
  if (group && group->enabled()) group->setLayout();
  // Taken once this object is done: its children only ever change their own rectangles.
  Rect own = rt ? rt->rectWithin(parent) : Rect{};
  Covered inside = canvas && canvas->enabled() && !go.parent() ? canvasCovered(*canvas)
                   : rt                                        ? childCovered(covered, parent, go.transform(), own)
                                                               : Covered{};
  for (auto& ch : go.children()) layOut(*ch, own, inside);
}
}  // namespace

void UiLayout::run(GameObject& go) {
  const RectTransform* rt = go.GetComponent<RectTransform>();
  // A subtree laid out alone keeps the covered edges the last whole pass found for it.
  layOut(go, rt ? rt->parentRect() : Rect{}, rt ? Covered{rt->coveredBottom(), rt->coveredTop()} : Covered{});
}

void UiLayout::run() {
  for (auto& scene : Engine::get().scenes())
    for (auto& root : scene->roots()) layOut(*root, Rect{}, Covered{});
}

}  // namespace gx
