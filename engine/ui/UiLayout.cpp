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
  Canvas* canvas = nullptr;
  ContentSizeFitter* fitter = nullptr;
  RectTransform* rt = nullptr;
  LayoutGroup* group = nullptr;
  for (auto& comp : go.components()) {
    Component* c = comp.get();
    std::uint32_t k = c->isPendingDestroyOrDead() ? 0 : ComponentKinds::of(*c);
    if ((k & ComponentKinds::Canvas) && !canvas) canvas = static_cast<Canvas*>(c);
    if ((k & ComponentKinds::ContentSizeFitter) && !fitter) fitter = static_cast<ContentSizeFitter*>(c);
    if ((k & ComponentKinds::RectTransform) && !rt) rt = static_cast<RectTransform*>(c);
    if ((k & ComponentKinds::LayoutGroup) && !group) group = static_cast<LayoutGroup*>(c);
  }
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
