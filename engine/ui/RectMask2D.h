// Clips an object's children to its rectangle without needing a graphic of its own.
#pragma once

#include "engine/core/Component.h"

namespace gx {

class RectMask2D : public Component {
 public:
};

}  // namespace gx
