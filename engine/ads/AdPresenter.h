// The screens the local ad stand-in puts in front of the player; drawn by the kit's UI layer.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gx {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Expires when the presenter is gone, so the stand-in never calls a destroyed screen layer.
  virtual std::weak_ptr<const void> presenterLifetime() const = 0;
  // The placeholder strip at the bottom of the screen; one at a time.
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void hideBanner() = 0;
  // A full-screen overlay whose close button appears after `countdown` seconds of real time. countdownDone
  // runs once when it appears; closed runs once when the player closes the overlay or it goes away.
  virtual void showFullScreen(bool rewarded, float countdown, std::function<void()> countdownDone,
                              std::function<void()> closed) = 0;
};

}  // namespace gx
