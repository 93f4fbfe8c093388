// Shared child placement of layout groups.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gx {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject()->children())
    if (ch->activeSelf())
      if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::placeTopLeft(RectTransform& child, float x, float y, Vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.setAnchoredPosition({x + size.x * child.pivot.x, -(y + size.y * (1 - child.pivot.y))});
}

}  // namespace gx
