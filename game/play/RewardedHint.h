// The obtain-hints panel's rewarded video: two more hints once it has been watched, a toast when none is ready.
#pragma once

namespace gravenix {

class BuyHintPanel;

class RewardedHint {
 public:
  static constexpr const char* kNotReady = "VideoNotReady";  // its word
  // Shows the scene's rewarded ad with GameManager.makeReward as the grant and closes the panel when the ad
  // closes; false (and the toast) when the scene has no rewarded ad or none is loaded.
  static bool watch(BuyHintPanel& panel);
};

}  // namespace gravenix
