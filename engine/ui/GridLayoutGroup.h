// Lays out active children in a grid of equal cells, filled row by row from the upper left.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace gx {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for the current number of children.
  int columns() const;
  int rows() const;
  void setLayout() override;
  Vec2 preferredSize() const override;
};

}  // namespace gx
