// Tree walk of the layout pass.
#include "engine/ui/UiLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace gx {

void UiLayout::run(GameObject& go) {
  if (!go.activeSelf()) return;
  if (auto* c = go.GetComponent<Canvas>(); c && c->enabled()) c->place();
  if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->fit();
  if (auto* rt = go.GetComponent<RectTransform>()) rt->sync();
  if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) g->setLayout();
  for (auto& ch : go.children()) run(*ch);
}

void UiLayout::run() {
  for (auto& scene : Engine::get().scenes())
    for (auto& root : scene->roots()) run(*root);
}

}  // namespace gx
