// The ad stand-in's screens: the placeholder banner at the bottom and full-screen ads with a countdown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gravenix {

// On its own screen-space canvas that survives scene loads and sorts above the game, as an ad network's
// views cover the game. Made on first need by the stand-in; safe without a display.
class AdOverlay : public gx::Component, public gx::AdPresenter {
 public:
  static constexpr int kSortingOrder = 29000;
  static constexpr float kBannerHeight = 110;

  static AdOverlay* ensure();
  static AdOverlay* current() { return instance_.get(); }
  // Makes this the screens the ad stand-in asks for, so the engine never depends on the kit's UI code.
  // Called by registerShellTypes().
  static void installPresenter();

  std::weak_ptr<const void> presenterLifetime() const override { return lifetime(); }
  void showBanner(const std::string& unitId) override;
  void hideBanner() override;
  void showFullScreen(bool rewarded, float countdown, std::function<void()> countdownDone,
                      std::function<void()> closed) override;

  // Counts down on real time: the pause dialog may have stopped game time.
  void Update() override;
  void OnDestroy() override;
  // The close button; also what a scene change does to an ad on screen.
  void closeFullScreen();

 private:
  void refreshCountdown();
  static inline gx::Ref<AdOverlay> instance_;
  gx::Ref<gx::GameObject> screen_;
  float left_ = 0;
  bool rewarded_ = false;
  bool counting_ = false;
  void pushBackKey();
  std::function<void()> countdownDone_;
  std::function<void()> closed_;
};

}  // namespace gravenix
