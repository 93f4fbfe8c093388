// Test hook of the level editor's test play: builds the level the editor handed over.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gravenix {

class EditorTest : public gx::Component {
 public:
  void OnEnable() override;
  // Colours the hook and says in how many moves the designer solved it, beside the solver's best.
  void win();
  // The line a win shows: moves made and, where the solver found one, the optimum.
  static std::string winLine(int moves, int par);
};

}  // namespace gravenix
