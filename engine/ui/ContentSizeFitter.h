// Resizes an object's rectangle to what its layout group or text needs.
#pragma once

#include "engine/core/Component.h"

namespace gx {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Run by the layout pass before the object's children are placed.
  void fit();
};

}  // namespace gx
