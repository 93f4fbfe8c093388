// A mood bubble: pops in, follows its target, shrinks away after a while and returns to its pool.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace gravenix {

class MessageFace : public gx::Component {
 public:
  gx::Ref<gx::SpriteRenderer> icon;
  gx::Ref<gx::SpriteRenderer> background;
  // Weak: a target destroyed while followed simply ends the following.
  gx::Ref<gx::GameObject> target;
  gx::Vec3 addon{};

  void setTarget(gx::GameObject* t, gx::Vec3 a);
  void setIcon(const std::shared_ptr<const gx::Sprite>& i);
  void setBackgroudColor(gx::Color c);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  gx::Tween shake_, shrink_;
};

}  // namespace gravenix
