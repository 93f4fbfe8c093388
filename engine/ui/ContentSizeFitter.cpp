// Size fitting from the layout group or text on the same object.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gx {

GX_REGISTER(ContentSizeFitter) {
  t.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
  Vec2 want = rt->size();
  if (auto* g = GetComponent<LayoutGroup>()) {
    want = g->preferredSize();
  } else if (auto* t = GetComponent<Text>()) {
    if (horizontalFit != FitMode::Unconstrained) want.x = t->preferredWidth();
    Vec2 keep = rt->size();
    if (horizontalFit != FitMode::Unconstrained) rt->setSize({want.x, keep.y});
    want.y = t->preferredHeight();
  } else {
    return;
  }
  Vec2 s = rt->size();
  rt->setSize(
      {horizontalFit != FitMode::Unconstrained ? want.x : s.x, verticalFit != FitMode::Unconstrained ? want.y : s.y});
}

}  // namespace gx
