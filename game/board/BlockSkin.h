// Gives blocks of the same shape different colours from a list, so a board never reads as one flat tint.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class BlockSkin : public gx::Component {
 public:
  std::vector<std::shared_ptr<const gx::Sprite>> variants;
  void Awake() override;
};

}  // namespace gravenix
