// Pushes its object's 2D body away from the point where a touch or a mouse press begins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {
class Rigidbody2D;
}

namespace Vennick_gravenix {

class Explosion : public gx::Component {
 public:
  static constexpr float kDepth = 10;  // the touch's distance in front of the camera

  float Power = 0;
  float Radius = 0;

  void Update() override;
  void FixedUpdate() override;

  // A push falling off linearly to nothing at expRadius, away from expPosition.
  static void AddExplosionForce(gx::Rigidbody2D* body, float expForce, gx::Vec3 expPosition, float expRadius);

 private:
  // A press lasts one frame and a frame may hold no physics step: it waits here for the next one.
  bool pressed_ = false;
  gx::Vec2 pressAt_{};
};

}  // namespace Vennick_gravenix
