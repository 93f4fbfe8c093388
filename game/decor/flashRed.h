// A sprite whose opacity swings slowly between about 0.3 and 0.7, like a warning light.
#pragma once

#include "engine/core/Component.h"

namespace gx {
class SpriteRenderer;
}

namespace Vennick_gravenix {

class flashRed : public gx::Component {
 public:
  gx::Ref<gx::SpriteRenderer> sp;
  float spd = -0.01f;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Vennick_gravenix
