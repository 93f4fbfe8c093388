// A scroll view: dragging moves its content inside the viewport, with inertia and a soft edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace gx {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds for content pulled past an edge to come back.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the speed kept after one second.
  float decelerationRate = 0.135f;

  Vec2 velocity() const { return velocity_; }
  // 0 at the bottom (left), 1 at the top (right) of the scrollable range.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);
  void StopMovement() { velocity_ = {}; }
  // Moves the content by a distance in its parent's units, kept inside the range (wheel scrolling).
  void scrollBy(Vec2 delta);
  // Canvas units one wheel notch scrolls.
  float scrollSensitivity = 40;

  bool receivesPointer() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;

 private:
  RectTransform* view() const;
  // How far the content must move to sit inside the viewport, in the viewport's units.
  Vec2 overshoot(Vec2 contentPos) const;
  Vec2 localPointer(Vec2 screen) const;
  Vec2 contentSizeInView() const;
  Vec2 dragStartContent_{}, dragStartPointer_{}, lastPos_{};
  Vec2 velocity_{};
  bool dragging_ = false;
};

}  // namespace gx
