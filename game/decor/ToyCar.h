// A toy car of the scene decorations: made from a template, driven across the scene and gone at the end.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace gx {
class GameObject;
}

namespace gravenix {

class ToyCar {
 public:
  // One of the templates at random; null for an empty list or an empty entry.
  static const gx::Prefab* pick(const std::vector<std::shared_ptr<const gx::Prefab>>& cars);
  // A car of the template at from, turned by rotation degrees about z, at toy size and with its direct
  // children hidden, driven to `to` at an even pace over seconds; it is destroyed when it arrives.
  // Null when the template makes nothing.
  static gx::GameObject* drive(const gx::Prefab& tpl, gx::Vec3 from, float rotation, gx::Vec3 to, float seconds);
};

}  // namespace gravenix
