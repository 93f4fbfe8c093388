// A UI object's rectangle, placed by anchors in its parent's rectangle and a pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace gx {

// The rectangle lives in the object's own space around its pivot; the transform's localPosition is
// the anchor reference point in the parent's rectangle plus anchoredPosition. Writing localPosition
// directly (tweens) and reading anchoredPosition back stay consistent; when the parent is resized
// the object follows its anchors, keeping anchoredPosition.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  // Sets sizeDelta so that the rectangle gets this size with the current anchors.
  void setSize(Vec2 s);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);

  // Lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vec3 out[4]) const;
  void GetWorldCorners(Vec3 out[4]) const;

  // The parent's rectangle in the parent's space; an empty rect at the origin when the parent has none.
  Rect parentRect() const;
  // Where the anchors put the pivot in the parent's space, before anchoredPosition.
  Vec2 anchorReference() const;
  // Moves the object with its anchors after its parent changed size; layout calls this every frame.
  void sync() const;
  // The same with the parent's rectangle already known (the layout pass carries it down the
  // tree instead of asking every ancestor again at every level).
  Rect rectWithin(const Rect& parentRect) const;
  Vec2 anchorReferenceWithin(const Rect& parentRect) const;
  void syncWithin(const Rect& parentRect) const;
  void setAnchoredPositionWithin(Vec2 p, const Rect& parentRect);

  void Awake() override { sync(); }

  // How much of the parent's rectangle, at its bottom and top, a notch or the home indicator covers
  // (layout sets it from the screen's covered edges). An object pinned to that edge (both vertical
  // anchors at it) keeps out of the covered part; a stretched one still reaches under it.
  void setCoveredEdges(float bottom, float top) {
    coveredBottom_ = bottom;
    coveredTop_ = top;
  }
  float coveredBottom() const { return coveredBottom_; }
  float coveredTop() const { return coveredTop_; }

  // Set from data: applied once the parent is known.
  void setPendingAnchoredPosition(Vec2 p) {
    pending_ = p;
    hasPending_ = true;
  }

 private:
  mutable Vec2 lastRef_{};
  mutable const void* lastParent_ = nullptr;
  mutable bool refKnown_ = false;
  mutable Vec2 pending_{};
  mutable bool hasPending_ = false;
  float coveredBottom_ = 0, coveredTop_ = 0;
};

}  // namespace gx
