// The interstitial: preloaded at start unless ads are removed, shown on request, reloaded after each close.
#pragma once

#include <functional>
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"

namespace gravenix {

class Ad_Popup : public gx::Component {
 public:
  std::shared_ptr<gx::FullScreenAd> interstitialAd;
  std::function<void()> action_Show;

  void Start() override;
  void loadAd();
  bool IsLoaded() const { return interstitialAd != nullptr; }
  // True when shown (or when ads are removed, showing nothing); false runs aFail and starts a load.
  bool ShowAd(std::function<void()> aShow, std::function<void()> aFail = {});
  void RegisterEventHandlers();
};

}  // namespace gravenix
