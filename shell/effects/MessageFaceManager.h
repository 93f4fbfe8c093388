// Shows pooled mood bubbles (angry, sad, happy) over scene objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gravenix {

class MessageFaceManager : public gx::Component {
 public:
  using Sprites = std::vector<std::shared_ptr<const gx::Sprite>>;

  std::shared_ptr<const gx::Prefab> prelabItem;
  Sprites listAngry, listSad, listHappy;
  gx::Color colorAngry{1, 0.45f, 0.4f, 1};
  gx::Color colorSad{0.45f, 0.65f, 1, 1};
  gx::Color colorHappy{1, 0.85f, 0.3f, 1};

  // Set when the first manager is created; reads empty once its object is gone.
  static inline gx::Ref<MessageFaceManager> instane;

  // A bubble over parent (following it, offset by adon) with a random icon of l on a c background.
  void show(gx::GameObject* parent, const Sprites& l, gx::Color c, float size, gx::Vec3 adon);
  void showAngry(gx::GameObject* parent, float size);
  void showAngry(gx::GameObject* parent, float size, gx::Vec3 adon);
  void showSad(gx::GameObject* parent, float size);
  void showSad(gx::GameObject* parent, float size, gx::Vec3 adon);
  void showHappy(gx::GameObject* parent, float size);
  void showHappy(gx::GameObject* parent, float size, gx::Vec3 adon);

  void Awake() override;
};

}  // namespace gravenix
