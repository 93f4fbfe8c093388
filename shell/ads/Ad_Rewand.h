// The rewarded video: preloaded at start unless ads are removed; the grant runs when the reward is earned.
#pragma once

#include <functional>
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"

namespace gravenix {

class Ad_Rewand : public gx::Component {
 public:
  std::shared_ptr<gx::FullScreenAd> _rewardedAd;
  std::function<void()> rewandAction_Show;
  std::function<void()> rewandAction_Fail;
  std::function<void()> rewandAction_Closed;

  void Start() override;
  void loadAd();
  bool IsLoaded() const { return _rewardedAd != nullptr; }
  // False (no callback runs, a load starts) when no ad is ready; actionShow is the grant.
  bool ShowAd(std::function<void()> actionShow, std::function<void()> actionfail = {},
              std::function<void()> actionClosed = {});
};

}  // namespace gravenix
