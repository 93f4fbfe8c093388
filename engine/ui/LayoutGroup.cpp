// Shared child placement of layout groups.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentKinds.h"
#include "engine/ui/RectTransform.h"

namespace gx {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  // By the components' cached roles: a grid of a few hundred buttons asks this several times a pass.
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject()->children())
    if (ch->activeSelf())
      if (Component* rt = ch->findComponent(
              [](const Component& c) { return (ComponentKinds::of(c) & ComponentKinds::RectTransform) != 0; }))
        out.push_back(static_cast<RectTransform*>(rt));
  return out;
}

void LayoutGroup::placeTopLeft(RectTransform& child, float x, float y, Vec2 size, const Rect& groupRect) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.setAnchoredPositionWithin({x + size.x * child.pivot.x, -(y + size.y * (1 - child.pivot.y))}, groupRect);
}

}  // namespace gx
