// The banner: requested at start on Android, shown once loaded, destroyed on "RemoveAd" or before the next request.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "shell/events/EventManager.h"

namespace gravenix {

class AdManager : public gx::Component {
 public:
  // The production ids come from assets/config/ads.json; the _Test units are the ad network's published ones.
  struct UnitIds {
    std::string AppID, BannerID, InterstitialAd_ID, RewandID;
  };
  static constexpr const char* BannerID_Test = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* InterstitialAd_ID_Test = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* RewandID_Test = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* RewardedInterstitialAd_ID_Test = "ca-app-pub-3940256099942544/5354046379";

  static const UnitIds& units();
  static void setUnits(UnitIds ids);
  static UnitIds loadUnits(const std::string& resourcePath = "config/ads.json");
  static void resetForTests();
  // The unit of each format as CommonLib_ToastandDialog.Debuging says at this moment.
  static std::string bannerUnit();
  static std::string interstitialUnit();
  static std::string rewardedUnit();

  bool ShowBannerAtStart = true;
  bool isBannerShowing = false;
  std::shared_ptr<gx::BannerView> bannerView;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void RequestBanner();
  void ListenToAdEvents();
  void DestroyBannerView();
  void RemoveAd(gx::GameObject* obj, const EventParam& param, const EventParam& param2);
};

}  // namespace gravenix
