// The obtain-hints panel: explains that hints come from a rewarded video and lets the player leave.
#pragma once

#include <functional>

#include <memory>

#include "engine/core/Component.h"

namespace gravenix {

class BuyHintPanel : public gx::Component {
 public:
  // An override of the watch button, owned by whoever sets it: it falls silent when that owner is destroyed
  // (a scene change). Without one the button shows the scene's rewarded video.
  static void setWatchVideo(const gx::Object& owner, std::function<void()> fn);
  static void clearWatchVideo();

  void watch();
  // Hides the panel and gives the board back to the player.
  void close();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gravenix
