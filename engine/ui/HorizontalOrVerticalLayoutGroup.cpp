// One-axis stacking.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace gx {

// Measures and places the active children of one row or column, with vertical_ choosing the axis.
// preferredSize adds up child sizes along the stack and takes the largest across it; setLayout
// uses that total to find the leftover room, then walks the same children with mainPos as a
// running cursor.
Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  float main = 0, cross = 0;
  auto kids = layoutChildren();
  for (auto* k : kids) {
    Vec2 s = k->size();
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  // Gaps lie only between children, so three children with spacing 10 add 20. The check keeps
  // size() - 1 from wrapping around in an empty group.
  if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
  if (vertical_) return {cross + paddingLeft + paddingRight, main + paddingTop + paddingBottom};
  return {main + paddingLeft + paddingRight, cross + paddingTop + paddingBottom};
}

void HorizontalOrVerticalLayoutGroup::setLayout() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  auto kids = layoutChildren();
  Vec2 need = preferredSize();
  float availW = r.width - paddingLeft - paddingRight, availH = r.height - paddingTop - paddingBottom;
  // Leftover room along the stack moves the whole stack by the alignment.
  float mainPos = vertical_ ? paddingTop + std::max(0.f, r.height - need.y) * 0.5f * alignRow()
                            : paddingLeft + std::max(0.f, r.width - need.x) * 0.5f * alignColumn();
  for (auto* k : kids) {
    Vec2 s = k->size();
    if (vertical_) {
      if (childControlCrossAxis) s.x = availW;
      // Half the spare width times 0, 1 or 2: with 60 to spare the child moves in by 0, 30 or 60.
      // A stretched child has nothing to spare and starts at the padding.
      float x = paddingLeft + (availW - s.x) * 0.5f * alignColumn();
      placeTopLeft(*k, x, mainPos, s, r);
      mainPos += s.y + spacing;
    } else {
      if (childControlCrossAxis) s.y = availH;
      float y = paddingTop + (availH - s.y) * 0.5f * alignRow();
      placeTopLeft(*k, mainPos, y, s, r);
      mainPos += s.x + spacing;
    }
  }
}

}  // namespace gx
