// The obtain-hints panel: explains that hints come from a rewarded video and lets the player leave.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace gravenix {

class BuyHintPanel : public gx::Component {
 public:
  // Wired by the advertising layer; until then the watch button says that no video is ready.
  static inline std::function<void()> watchVideo;

  void watch();
  // Hides the panel and gives the board back to the player.
  void close();
};

}  // namespace gravenix
