// Test hook on "testCube": pressing it builds a random easy level; a win colours it red.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class TestGame : public gx::Component {
 public:
  void Awake() override;
  void OnMouseDown() override;
  void win();

 private:
  void paint(gx::Color c);
};

}  // namespace gravenix
