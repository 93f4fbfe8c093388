// A decoration sprite that takes one of several looks and removes itself once no camera sees it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class RandomCar : public gx::Component {
 public:
  static constexpr float kLinger = 2;  // seconds out of view before it goes

  std::vector<std::shared_ptr<const gx::Sprite>> sprite;

  void Start() override;
  void OnBecameInvisible() override;
};

}  // namespace gravenix
