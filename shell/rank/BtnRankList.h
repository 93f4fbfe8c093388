// A button behaviour that opens the offline rank list (main menu, pause dialog, showcase).
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class BtnRankList : public gx::Component {
 public:
  // Passed to DialogRankList::Show: 0 from the main menu, -1 where the drawing order is left alone.
  int index = 0;

  void ShowRankList();
};

}  // namespace gravenix
