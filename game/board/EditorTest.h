// Test hook of the level editor's test play: builds the level the editor handed over.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class EditorTest : public gx::Component {
 public:
  void OnEnable() override;
  void win();
};

}  // namespace gravenix
