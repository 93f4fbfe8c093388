// Keeps a world object at its distance from the view's top or bottom edge when a taller window moves that edge.
#pragma once

#include "engine/core/Component.h"

namespace gx {

// World objects are placed for the reference view; in a taller window the view grows above and below,
// and what stands on the street at the bottom would float above it. This moves the object (and with it
// its children) by as much as the chosen edge moved, and back when the window changes again; what else
// moves the object meanwhile (tweens, physics) keeps its own motion.
class ViewAnchor : public Component {
 public:
  // -1 follows the bottom edge, 1 the top edge, 0 stays put.
  int edge = -1;

  void Awake() override { follow(); }
  void LateUpdate() override { follow(); }

  // How far the main camera's chosen edge lies from where it lies in a view of the reference aspect.
  float edgeShift() const;

 private:
  void follow();
  float applied_ = 0;
};

}  // namespace gx
