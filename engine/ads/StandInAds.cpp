// The ad stand-in: loads answered after a short real-time delay, placeholder banners and full-screen overlays.
#include "engine/ads/StandInAds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gx {

namespace {
// The function-local static is built on first use, so a factory registered during static
// initialisation already finds it constructed. It lives outside StandInAds, so neither
// resetForTests nor onReset clears it, and presenter() can build a new presenter after either.
std::function<AdPresenter*()>& presenterFactory() {
  static std::function<AdPresenter*()> f;
  return f;
}

constexpr const char* kNoFill = "No fill.";
constexpr const char* kNoOpen = "The ad could not be opened (stand-in).";
}  // namespace

// The handle the game holds for one banner; StandInAds keeps just a weak reference to it. Each
// handler is copied before it is called, so a handler may replace or clear itself while it runs,
// and the locked pointer keeps the banner alive meanwhile.
class StandInAds::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  Banner(StandInAds& net, std::string unit) : net_(net), unit_(std::move(unit)) {}
  void LoadAd() override {
    if (destroyed_) return;
    std::weak_ptr<Banner> self = weak_from_this();
    // Read at request time, so a setOutcome made while the load is in flight does not change its
    // answer. Fail still fills here, since that outcome concerns full-screen ads.
    bool fill = net_.settings_.outcome != Outcome::NoFill;
    net_.post(net_.alive_, net_.settings_.latency, [self, fill] {
      auto b = self.lock();
      if (!b || b->destroyed_) return;
      if (!fill) {
        if (auto f = b->OnBannerAdLoadFailed) f(kNoFill);
        return;
      }
      if (auto f = b->OnBannerAdLoaded) f();
    });
  }
  void Show() override {
    if (destroyed_ || showing_) return;
    // Set even when there is no presenter, so bannerShowing() also works in tests that draw
    // nothing.
    showing_ = true;
    if (AdPresenter* p = net_.presenter()) p->showBanner(unit_);
    std::weak_ptr<Banner> self = weak_from_this();
    net_.post(net_.alive_, 0, [self] {
      auto b = self.lock();
      if (!b || b->destroyed_) return;
      if (auto f = b->OnAdImpressionRecorded) f();
      if (auto f = b->OnAdPaid) f(1, "USD");
    });
  }
  // Hides the strip only if this banner put it up, so destroying a banner that was never shown
  // leaves another's strip alone. Holders must call it before letting go, because dropping the
  // last handle does not hide anything.
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    if (showing_)
      if (AdPresenter* p = net_.presenter()) p->hideBanner();
    showing_ = false;
  }
  bool live() const { return !destroyed_; }
  bool showing() const { return showing_; }

 private:
  StandInAds& net_;
  std::string unit_;
  bool destroyed_ = false;
  bool showing_ = false;
};

// A one-shot ad. Its flags go from false to true and never back: shown_ stops a second Show,
// rewarded_ a second reward and closed_ a second close notice. StandInAds reads and sets the last
// two directly in countdownEnded and closed.
class StandInAds::FullScreen : public FullScreenAd, public std::enable_shared_from_this<FullScreen> {
 public:
  FullScreen(StandInAds& net, Format f, std::string unit, bool opens)
      : net_(net), format_(f), unit_(std::move(unit)), opens_(opens) {}
  std::string GetResponseInfo() const override {
    return std::string("stand-in ") + (format_ == Format::Rewarded ? "rewarded" : "interstitial") + " ad for " + unit_;
  }
  bool CanShowAd() const override { return !destroyed_ && !shown_; }
  void Show(std::function<void()> onReward) override {
    if (destroyed_ || shown_) return;
    shown_ = true;
    reward_ = std::move(onReward);
    // The ad was loaded under Outcome::Fail. The failure is posted, so the caller's Show returns
    // before the handler runs, whereas OnAdFullScreenContentOpened runs inside Show.
    if (!opens_) {
      std::weak_ptr<FullScreen> self = weak_from_this();
      net_.post(net_.alive_, 0, [self] {
        if (auto a = self.lock(); a && !a->destroyed_)
          if (auto f = a->OnAdFullScreenContentFailed) f(kNoOpen);
      });
      return;
    }
    net_.open(*this);
  }
  // Marks the ad and leaves the overlay up: while on screen it is still held by showing_, and its
  // close is still reported.
  void Destroy() override { destroyed_ = true; }

  StandInAds& net_;
  Format format_;
  std::string unit_;
  bool opens_;
  bool destroyed_ = false;
  bool shown_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
  std::function<void()> reward_;
};

// alive_ is a token for the current run; its char is never read. Queued calls and presenter
// callbacks hold weak copies, so replacing the token makes them all expire together. Registering
// as a system is what gets onAnimate called to deliver the answers.
StandInAds::StandInAds() : alive_(std::make_shared<char>(0)) { Engine::get().addSystem(this); }

StandInAds& StandInAds::instance() {
  // Never deleted, because banners and ads keep a plain reference to it. The settings are loaded
  // once, on the first call.
  static StandInAds* s = [] {
    auto* p = new StandInAds();
    p->configure(loadSettings());
    return p;
  }();
  return *s;
}

std::optional<StandInAds::Outcome> StandInAds::parseOutcome(std::string_view text) {
  if (text == "fill") return Outcome::Fill;
  if (text == "nofill") return Outcome::NoFill;
  if (text == "fail") return Outcome::Fail;
  return std::nullopt;
}

StandInAds::Settings StandInAds::loadSettings(const std::string& resourcePath) {
  Settings s;
  if (auto res = Resources::loadText(resourcePath)) {
    auto cfg = parseJson(res->text);
    if (!cfg || !cfg->is_object()) {
      Log::warning("Ads: '" + resourcePath + "' is not a JSON object; the stand-in keeps its defaults");
    } else {
      if (auto it = cfg->find("outcome"); it != cfg->end()) {
        auto o = it->is_string() ? parseOutcome(it->get<std::string>()) : std::nullopt;
        if (o)
          s.outcome = *o;
        else
          Log::warning("Ads: \"outcome\" is not fill, nofill or fail; fill is used");
      }
      // Accepts a finite number from 0 to most, otherwise leaves out untouched, so the warning
      // prints the value really in use. A latency of 7 exceeds its limit of 5 and stays at 0.5.
      auto seconds = [&](const char* key, float& out, double most) {
        auto it = cfg->find(key);
        if (it == cfg->end()) return;
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 && it->get<double>() <= most)
          out = it->get<float>();
        else
          Log::warning(std::string("Ads: \"") + key + "\" is out of range; " + std::to_string(out) + " is used");
      };
      seconds("latency", s.latency, 5);
      seconds("countdown", s.countdown, 30);
      if (auto it = cfg->find("platform"); it != cfg->end() && it->is_string()) {
        std::string k = it->get<std::string>();
        if (k == "android")
          s.platform = Platform::Kind::Android;
        else if (k == "iphone")
          s.platform = Platform::Kind::IPhone;
        else if (k == "other")
          s.platform = Platform::Kind::Other;
        else
          Log::warning("Ads: \"platform\" is not android, iphone or other; the device's own is used");
      }
    }
  }
  // Read after the file so that it wins; an empty variable counts as unset.
  if (const char* env = std::getenv("GRAVENIX_ADS"); env && *env) {
    if (auto o = parseOutcome(env))
      s.outcome = *o;
    else
      Log::warning(std::string("Ads: GRAVENIX_ADS=") + env + " is not fill, nofill or fail; ignored");
  }
  return s;
}

void StandInAds::resetForTests(Settings s) {
  settings_ = std::move(s);
  // The order matters: the new token cuts off the old run first, then the banners are destroyed
  // while the presenter is still set, so their strip can be hidden, and the presenter is dropped
  // last.
  alive_ = std::make_shared<char>(0);
  calls_.clear();
  for (auto& w : banners_)
    if (auto b = w.lock()) b->Destroy();
  banners_.clear();
  showing_.reset();
  bannersCreated_ = loadsStarted_ = 0;
  units_.clear();
  presenter_ = nullptr;
  presenterAlive_.reset();
}

void StandInAds::setPresenter(AdPresenter* p) {
  presenter_ = p;
  presenterAlive_ = p ? p->presenterLifetime() : std::weak_ptr<const void>{};
}

void StandInAds::setPresenterFactory(std::function<AdPresenter*()> factory) { presenterFactory() = std::move(factory); }

// Returns the cached presenter while its lifetime token holds, otherwise asks the factory for a
// new one. The result may be null when no factory is set, so callers must check. An empty token
// counts as expired, which would make every lookup go back to the factory.
AdPresenter* StandInAds::presenter() {
  if (presenter_ && !presenterAlive_.expired()) return presenter_;
  presenter_ = nullptr;
  if (auto& f = presenterFactory()) setPresenter(f());
  return presenter_;
}

int StandInAds::bannersAlive() const {
  int n = 0;
  for (auto& w : banners_)
    if (auto b = w.lock(); b && b->live()) ++n;
  return n;
}

bool StandInAds::bannerShowing() const {
  for (auto& w : banners_)
    if (auto b = w.lock(); b && b->showing()) return true;
  return false;
}

void StandInAds::Initialize(std::function<void()> done) {
  // Posted even with no delay, so done runs in a later frame and not inside Initialize.
  if (done) post(alive_, 0, std::move(done));
}

std::shared_ptr<BannerView> StandInAds::CreateBanner(const std::string& unitId) {
  ++bannersCreated_;
  units_.push_back(unitId);
  auto b = std::make_shared<Banner>(*this, unitId);
  // Expired entries are swept here, which keeps the list from growing as banners come and go.
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& w) { return w.expired(); });
  banners_.push_back(b);
  return b;
}

void StandInAds::Load(Format format, const std::string& unitId, std::weak_ptr<const void> owner, LoadDone done) {
  ++loadsStarted_;
  units_.push_back(unitId);
  Outcome o = settings_.outcome;
  std::weak_ptr<const void> mine = alive_;
  post(std::move(owner), settings_.latency, [this, mine, format, unitId, o, done = std::move(done)] {
    if (mine.expired() || !done) return;
    if (o == Outcome::NoFill) {
      done(nullptr, kNoFill);
      return;
    }
    done(std::make_shared<FullScreen>(*this, format, unitId, o == Outcome::Fill), "");
  });
}

Platform::Kind StandInAds::platformKind() const { return settings_.platform ? *settings_.platform : Platform::kind(); }

void StandInAds::open(FullScreen& ad) {
  // This strong reference keeps the ad alive while it is on screen, even if its holder lets go of
  // it. closed() releases it.
  showing_ = ad.shared_from_this();
  std::weak_ptr<FullScreen> self = showing_;
  if (auto f = ad.OnAdFullScreenContentOpened) f();
  if (auto a = self.lock(); a && !a->destroyed_)
    if (auto f = a->OnAdImpressionRecorded) f();
  if (AdPresenter* p = presenter()) {
    std::weak_ptr<const void> mine = alive_;
    // The presenter runs the countdown itself here, so no timer is posted. Its callbacks hold weak
    // references, so one arriving after the ad is gone or after a reset does nothing.
    p->showFullScreen(
        ad.format_ == Format::Rewarded, settings_.countdown,
        [this, self, mine] {
          if (auto a = self.lock(); a && !mine.expired()) countdownEnded(*a);
        },
        [this, self, mine] {
          if (auto a = self.lock(); a && !mine.expired()) closed(*a);
        });
    return;
  }
  // Nobody to draw it (engine tests): the countdown still runs, and closeShown ends it.
  post(alive_, settings_.countdown, [this, self] {
    if (auto a = self.lock()) countdownEnded(*a);
  });
}

void StandInAds::countdownEnded(FullScreen& ad) {
  // A reward is paid at most once and not after closing, so a player who leaves before the
  // countdown ends gets none. Interstitials stop here too.
  if (ad.rewarded_ || ad.closed_ || ad.format_ != Format::Rewarded) return;
  // Set before the callback runs, so a closeShown made from inside it cannot pay again.
  ad.rewarded_ = true;
  // The callback may destroy the ad's holder; the copy keeps it callable to its end.
  if (auto r = ad.reward_) r();
}

void StandInAds::closed(FullScreen& ad) {
  if (ad.closed_) return;
  ad.closed_ = true;
  // Resetting showing_ may drop the last other reference, so this one keeps the ad valid until its
  // handler returns. showing_ is cleared before the handler, which may therefore open the next ad
  // without having it cleared afterwards.
  auto keep = ad.shared_from_this();
  if (showing_ == keep) showing_.reset();
  // An ad released while on screen (a reload after the reward) still tells its holder it closed.
  if (auto f = ad.OnAdFullScreenContentClosed) f();
}

void StandInAds::closeShown() {
  if (!showing_) return;
  auto ad = showing_;
  // Must come before closed(), since a closed ad no longer earns its reward.
  countdownEnded(*ad);
  closed(*ad);
}

// Queues fn for onAnimate on unscaled time, so answers still arrive while game time is paused.
// With 0.5 seconds at time 10, it is due at 10.5. With 0 it is due at once, but the recorded frame
// holds it back until the next one.
void StandInAds::post(std::weak_ptr<const void> owner, float seconds, std::function<void()> fn) {
  const TimeState& t = Engine::get().time();
  calls_.push_back(Call{std::move(owner), t.unscaledTime + seconds, t.frameCount, std::move(fn)});
}

void StandInAds::onAnimate() {
  const TimeState& t = Engine::get().time();
  // Split first: an answer may ask again, and that new request must wait for a later frame.
  auto later = std::stable_partition(calls_.begin(), calls_.end(),
                                     [&](const Call& c) { return c.frame < t.frameCount && c.due <= t.unscaledTime; });
  // Due calls are moved out of calls_ before any runs, because an answer may post and so
  // reallocate the vector. The stable split keeps them in posting order, not in order of due time.
  std::vector<Call> due(std::make_move_iterator(calls_.begin()), std::make_move_iterator(later));
  calls_.erase(calls_.begin(), later);
  std::weak_ptr<const void> run = alive_;
  for (Call& c : due) {
    if (run.expired()) return;  // an answer reset the stand-in; the rest belonged to the old run
    // Checked just before each call, since an earlier answer in this batch may have destroyed the
    // owner.
    if (ownerAlive(c.owner)) c.fn();
  }
}

// Unlike resetForTests, this does not call Destroy on banners or touch the presenter's screens,
// and it keeps the settings, counters and requested units.
void StandInAds::onReset() {
  // Engine::reset empties the scenes, so what was on screen is gone and nothing in flight may answer.
  calls_.clear();
  alive_ = std::make_shared<char>(0);
  showing_.reset();
  banners_.clear();
  presenter_ = nullptr;
  presenterAlive_.reset();
}

}  // namespace gx
