// The scene's UI root: the canvas under which the kit creates its dialogs, toasts and pooled UI effects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gravenix {

class UIControl : public gx::Component {
 public:
  // A weak handle, so it reads empty as soon as the scene that held the root is gone.
  static inline gx::Ref<UIControl> instane;

  std::vector<std::shared_ptr<const gx::Sprite>> iconList;
  std::vector<std::shared_ptr<const gx::Sprite>> buttonBgList;

  // The live root's object, or null when the scene has no UI root.
  static gx::GameObject* root();

  // Entries of the two lists; null with a log line for an index the scene did not fill.
  std::shared_ptr<const gx::Sprite> iconAt(int index) const;
  std::shared_ptr<const gx::Sprite> buttonBgAt(int index) const;

  void Awake() override;
  void Update() override;
};

}  // namespace gravenix
