// Base of components that place their active children inside their rectangle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace gx {

class RectTransform;

class LayoutGroup : public Component {
 public:
  // Padding in canvas units.
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children; run by the layout pass every frame before hit tests and drawing.
  virtual void setLayout() = 0;
  // The size the group needs for its children, in canvas units.
  virtual Vec2 preferredSize() const = 0;

 protected:
  // Active children that have a rectangle, in sibling order.
  std::vector<RectTransform*> layoutChildren() const;
  // Places a child's rectangle with its top-left corner at (x, -y) from the top-left of the group's
  // rectangle, groupRect.
  static void placeTopLeft(RectTransform& child, float x, float y, Vec2 size, const Rect& groupRect);
  int alignColumn() const { return static_cast<int>(childAlignment) % 3; }
  int alignRow() const { return static_cast<int>(childAlignment) / 3; }

 public:
  template <class T>
  static void describe(TypeBuilder<T>& t) {
    t.field("paddingLeft", static_cast<int T::*>(&T::paddingLeft))
        .field("paddingRight", static_cast<int T::*>(&T::paddingRight))
        .field("paddingTop", static_cast<int T::*>(&T::paddingTop))
        .field("paddingBottom", static_cast<int T::*>(&T::paddingBottom))
        .field("childAlignment", static_cast<TextAnchor T::*>(&T::childAlignment));
  }
};

}  // namespace gx
