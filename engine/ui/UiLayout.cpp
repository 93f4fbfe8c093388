// Tree walk of the layout pass.
#include "engine/ui/UiLayout.h"

#include "engine/core/Engine.h"
#include "engine/render/ComponentKinds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace gx {

void UiLayout::run(GameObject& go) {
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
  if (rt) rt->sync();
  if (group && group->enabled()) group->setLayout();
  for (auto& ch : go.children()) run(*ch);
}

void UiLayout::run() {
  for (auto& scene : Engine::get().scenes())
    for (auto& root : scene->roots()) run(*root);
}

}  // namespace gx
