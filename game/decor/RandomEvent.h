// Sends a passer-by across the scene from the left or the right entry point every few seconds.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class RandomEvent : public gx::Component {
 public:
  static constexpr float kWalk = 6;  // world units a passer-by covers
  static constexpr int kEvery = 3;   // whole seconds between two passers-by

  gx::Ref<gx::GameObject> posL;
  gx::Ref<gx::GameObject> posR;
  std::vector<std::shared_ptr<const gx::Prefab>> list;
  float durationMove = 8;
  int time = 0;

  void Update() override;
  // Creates one passer-by from the left (c = 0) or the right (c = 1); null when there is nothing to create.
  gx::GameObject* send(int c);
};

}  // namespace gravenix
