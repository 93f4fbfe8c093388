// Feeding a constant force and torque into the body on the same object.
#include "engine/physics/ConstantForce2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace gx {

void ConstantForce2D::applyTo(Rigidbody2D& body) const {
  if (force.x != 0 || force.y != 0) body.AddForce(force);
  if (relativeForce.x != 0 || relativeForce.y != 0) body.AddRelativeForce(relativeForce);
  if (torque != 0) body.AddTorque(torque);
}

}  // namespace gx

using gx::ConstantForce2D;

namespace gx {

GX_REGISTER(ConstantForce2D) {
  t.field("force", &ConstantForce2D::force)
      .field("relativeForce", &ConstantForce2D::relativeForce)
      .field("torque", &ConstantForce2D::torque);
}

}  // namespace gx
