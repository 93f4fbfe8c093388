// The obtain-hints panel: explains that hints come from a rewarded video and lets the player leave.
#pragma once

#include <functional>

#include <memory>

#include "engine/core/Component.h"

namespace gravenix {

class BuyHintPanel : public gx::Component {
 public:
  // Wired by the advertising layer, which owns the hook: it falls silent when that owner is destroyed
  // (a scene change), and until then the watch button shows the scene's rewarded video.
  static void setWatchVideo(const gx::Object& owner, std::function<void()> fn);
  static void clearWatchVideo();

  void watch();
  // Hides the panel and gives the board back to the player.
  void close();
};

}  // namespace gravenix
