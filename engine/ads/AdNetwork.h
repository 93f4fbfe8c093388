// The ad network as the game sees it: banner views, full-screen ads that load later, and the active provider.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace gx {

// Notifications are plain callbacks set by the holder of the handle; the provider runs them on the main
// thread, and each holder re-checks its own owner inside them.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  // Removes the banner and its view; later notifications are not sent.
  virtual void Destroy() = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const std::string& error)> OnBannerAdLoadFailed;
  std::function<void(std::int64_t amount, const std::string& currency)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
};

// A loaded interstitial or rewarded ad.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual std::string GetResponseInfo() const = 0;
  virtual bool CanShowAd() const = 0;
  // Opens the ad over the game; onReward (rewarded ads) runs once the player has earned the reward.
  virtual void Show(std::function<void()> onReward = {}) = 0;
  virtual void Destroy() = 0;

  std::function<void(std::int64_t amount, const std::string& currency)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
};

class AdNetwork {
 public:
  enum class Format { Interstitial, Rewarded };
  // Exactly one of ad and error: a missing ad counts as a failure.
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  // A banner view of the standard size at the bottom of the screen.
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
  // Answers in a later frame on the main thread, never once owner has expired
  // (an owner that was never bound counts as expired).
  virtual void Load(Format format, const std::string& unitId, std::weak_ptr<const void> owner, LoadDone done) = 0;
  // The platform kind that decides whether banners are requested.
  virtual Platform::Kind platformKind() const { return Platform::kind(); }

  // The provider in use: the local stand-in unless a port or a test puts another in place (null goes back).
  static AdNetwork& Active();
  static void setActive(AdNetwork* network);
};

}  // namespace gx
