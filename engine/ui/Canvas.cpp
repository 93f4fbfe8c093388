// Canvas placement over the camera.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace gx {

GX_REGISTER(Canvas) {
  t.field("renderMode", &Canvas::renderMode)
      .field("overrideSorting", &Canvas::overrideSorting)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("planeDistance", &Canvas::planeDistance);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  place();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Vec2 Canvas::canvasSize() const {
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler ? scaler->scaleFactor() : 1.f;
  // A taller window makes the canvas taller, not its units smaller: the UI keeps its size across the
  // width, and what is anchored to the top or the bottom moves to the window's edge.
  return {Screen::referenceWidth / s, Screen::viewHeight() / s};
}

float Canvas::unitScale() const {
  Camera* cam = Camera::main();
  float viewH = cam ? cam->viewSize().y : 12.8f;
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler ? scaler->scaleFactor() : 1.f;
  return viewH / Screen::viewHeight() * s;
}

void Canvas::place() {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (rt) {
    rt->sizeDelta = canvasSize();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  }
  // A canvas nested under a world object keeps its placement: it is part of that object.
  if (gameObject()->parent()) return;
  Camera* cam = Camera::main();
  Vec3 c = cam ? cam->transform().position() : Vec3{};
  float z = renderMode == RenderMode::ScreenSpaceCamera ? c.z + planeDistance : transform().localPosition().z;
  float k = unitScale();
  transform().setLocalPosition({c.x, c.y, z});
  transform().setLocalRotation(0);
  transform().setLocalScale({k, k, 1});
}

}  // namespace gx
