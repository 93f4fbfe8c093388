// Grid arithmetic.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace gx {

GX_REGISTER(GridLayoutGroup) {
  LayoutGroup::describe(t);
  t.field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columns() const {
  int n = static_cast<int>(layoutChildren().size());
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) return count;
  if (constraint == GridConstraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
  auto* rt = GetComponent<RectTransform>();
  float w = rt ? rt->rect().width - paddingLeft - paddingRight : cellSize.x;
  float step = cellSize.x + spacing.x;
  return std::max(1, step > 0 ? static_cast<int>(std::floor((w + spacing.x + 0.001f) / step)) : 1);
}

int GridLayoutGroup::rows() const {
  int n = static_cast<int>(layoutChildren().size());
  int c = columns();
  return std::max(1, (n + c - 1) / c);
}

Vec2 GridLayoutGroup::preferredSize() const {
  int c = columns(), r = rows();
  return {paddingLeft + paddingRight + c * cellSize.x + (c - 1) * spacing.x,
          paddingTop + paddingBottom + r * cellSize.y + (r - 1) * spacing.y};
}

void GridLayoutGroup::setLayout() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  auto kids = layoutChildren();
  if (kids.empty()) return;
  int cols = columns();
  int usedCols = std::min(cols, static_cast<int>(kids.size()));
  int usedRows = rows();
  Rect r = rt->rect();
  float gridW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float gridH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  float availW = r.width - paddingLeft - paddingRight, availH = r.height - paddingTop - paddingBottom;
  float x0 = paddingLeft + (availW - gridW) * 0.5f * alignColumn();
  float y0 = paddingTop + (availH - gridH) * 0.5f * alignRow();
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    placeTopLeft(*kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize, r);
  }
}

}  // namespace gx
