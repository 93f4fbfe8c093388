// Tree walk of the layout pass.
#include "engine/ui/UiLayout.h"

#include "engine/core/Engine.h"
#include "engine/render/ComponentKinds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace gx {

namespace {
// parent: the rectangle of go's parent, as RectTransform::parentRect() would find it.
void layOut(GameObject& go, const Rect& parent) {
  if (!go.activeSelf()) return;
  ComponentKinds::fillMemo(go);
  const GameObject::ComponentMemo& memo = go.componentMemo();
  auto* canvas = static_cast<Canvas*>(memo.found[0]);
  auto* fitter = static_cast<ContentSizeFitter*>(memo.found[1]);
  auto* rt = static_cast<RectTransform*>(memo.found[2]);
  auto* group = static_cast<LayoutGroup*>(memo.found[3]);
  if (canvas && canvas->enabled()) canvas->place();
  if (fitter && fitter->enabled()) fitter->fit();
  if (rt) rt->syncWithin(parent);
  if (group && group->enabled()) group->setLayout();
  // Taken once this object is done: its children only ever change their own rectangles.
  Rect own = rt ? rt->rectWithin(parent) : Rect{};
  for (auto& ch : go.children()) layOut(*ch, own);
}
}  // namespace

void UiLayout::run(GameObject& go) {
  const RectTransform* rt = go.GetComponent<RectTransform>();
  layOut(go, rt ? rt->parentRect() : Rect{});
}

void UiLayout::run() {
  for (auto& scene : Engine::get().scenes())
    for (auto& root : scene->roots()) layOut(*root, Rect{});
}

}  // namespace gx
