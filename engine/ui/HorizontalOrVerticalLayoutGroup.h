// Stacks active children along one axis with spacing, optionally stretching them across the other.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace gx {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Stretch children over the group's width (vertical stack) or height (horizontal stack).
  bool childControlCrossAxis = false;

  void setLayout() override;
  Vec2 preferredSize() const override;

  template <class T>
  static void describe(TypeBuilder<T>& t) {
    LayoutGroup::describe(t);
    t.field("spacing", static_cast<float T::*>(&T::spacing))
        .field("childControlCrossAxis", static_cast<bool T::*>(&T::childControlCrossAxis));
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

}  // namespace gx
