// A local stand-in for the ad network: scriptable fill, no fill and failure to open, answers a little later.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdPresenter.h"
#include "engine/core/System.h"

namespace gx {

// Main thread only.
class StandInAds : public AdNetwork, public System {
 public:
  // How requests end ("outcome" in config/ads.json, or GRAVENIX_ADS):
  //   Fill ("fill"): every load fills and every ad opens.   NoFill ("nofill"): every load answers "No fill.".
  //   Fail ("fail"): loads fill, but full-screen ads fail to open.
  enum class Outcome { Fill, NoFill, Fail };
  struct Settings {
    Outcome outcome = Outcome::Fill;
    float latency = 0.5f;   // real seconds before a load answers; 0 answers in the next frame
    float countdown = 3.f;  // real seconds before a full-screen ad can be closed (and a reward is earned)
    std::optional<Platform::Kind> platform;  // the kind banners see; the device's own when absent
  };

  static StandInAds& instance();
  // Reads the settings file, then lets GRAVENIX_ADS override "outcome"; bad values keep the defaults, logged.
  static Settings loadSettings(const std::string& resourcePath = "config/ads.json");
  static std::optional<Outcome> parseOutcome(std::string_view text);
  void configure(Settings s) { settings_ = std::move(s); }
  const Settings& settings() const { return settings_; }
  void setOutcome(Outcome o) { settings_.outcome = o; }
  // No ads, no answers in flight, no presenter; settings as given.
  void resetForTests(Settings s);

  void setPresenter(AdPresenter* p);
  static void setPresenterFactory(std::function<AdPresenter*()> factory);

  // What the player could see, for tests and the driver.
  int bannersCreated() const { return bannersCreated_; }
  int bannersAlive() const;
  bool bannerShowing() const;
  int loadsStarted() const { return loadsStarted_; }
  std::vector<std::string> unitsRequested() const { return units_; }
  bool fullScreenShowing() const { return showing_ != nullptr; }
  // Earns the reward if the countdown has not, then closes the ad on screen (tests without a presenter).
  void closeShown();

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;
  void Load(Format format, const std::string& unitId, std::weak_ptr<const void> owner, LoadDone done) override;
  Platform::Kind platformKind() const override;

  void onAnimate() override;
  void onReset() override;

  class Banner;
  class FullScreen;

 private:
  StandInAds();
  AdPresenter* presenter();
  void post(std::weak_ptr<const void> owner, float seconds, std::function<void()> fn);
  void open(FullScreen& ad);
  void countdownEnded(FullScreen& ad);
  void closed(FullScreen& ad);

  struct Call {
    std::weak_ptr<const void> owner;
    double due;
    long frame;
    std::function<void()> fn;
  };
  Settings settings_;
  std::shared_ptr<const void> alive_;
  std::vector<Call> calls_;
  std::vector<std::weak_ptr<Banner>> banners_;
  std::shared_ptr<FullScreen> showing_;
  int bannersCreated_ = 0;
  int loadsStarted_ = 0;
  std::vector<std::string> units_;
  AdPresenter* presenter_ = nullptr;
  std::weak_ptr<const void> presenterAlive_;
};

}  // namespace gx
