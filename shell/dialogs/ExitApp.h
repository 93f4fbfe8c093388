// Turns the back key into the exit confirmation: yes quits, no closes the dialog.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class ExitApp : public gx::Component {
 public:
  // The same dialog the back key opens (the kit demo offers it too).
  static void showExitDialog();
  void Start() override;
  void Update() override;
};

}  // namespace gravenix
