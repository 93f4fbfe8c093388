// Following the view's edge by the difference between the shift wanted and the shift already made.
#include "engine/render/ViewAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace gx {

GX_REGISTER(ViewAnchor) { t.field("edge", &ViewAnchor::edge); }

float ViewAnchor::edgeShift() const {
  Camera* cam = Camera::main();
  if (!cam || edge == 0) return 0;
  float size = cam->orthographicSize > 0 ? cam->orthographicSize : 6.4f;
  return (edge > 0 ? 1.f : -1.f) * (cam->viewSize().y / 2 - size);
}

void ViewAnchor::follow() {
  float want = edgeShift();
  if (want == applied_) return;
  Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, p.y + want - applied_, p.z});
  applied_ = want;
}

}  // namespace gx
