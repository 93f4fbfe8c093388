// Which drawing and layout roles a component plays, looked up once per type: the per-frame tree walks
// ask this for every component, and a dynamic_cast per role and component costs more than the drawing.
#pragma once

#include <cstdint>

namespace gx {

class Component;
class GameObject;

class ComponentKinds {
 public:
  enum : std::uint32_t {
    Graphic = 1 << 0,
    CanvasGroup = 1 << 1,
    Canvas = 1 << 2,
    Mask = 1 << 3,
    RectMask2D = 1 << 4,
    RectTransform = 1 << 5,
    ContentSizeFitter = 1 << 6,
    LayoutGroup = 1 << 7,
    Shadow = 1 << 8,
  };
  static std::uint32_t of(const Component& c);
  // The object's memo (see GameObject::ComponentMemo), filled if it is not current: the first live
  // canvas, size fitter, rect transform and layout group, and the roles of all its live components.
  static void fillMemo(const GameObject& go);
  static std::uint32_t allOf(const GameObject& go);
};

}  // namespace gx
