// The local game-services stand-in: sign-in outcomes, records and screens, all answered a little later on the main
// thread.
#include "engine/social/LocalGameServices.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/social/Social.h"
#include "engine/social/SocialCallbacks.h"

namespace gx {

namespace {
std::function<GameServicesPresenter*()>& presenterFactory() {
  static std::function<GameServicesPresenter*()> f;
  return f;
}
}  // namespace

LocalGameServices::LocalGameServices() : alive_(std::make_shared<char>(0)) { Engine::get().addSystem(this); }

LocalGameServices& LocalGameServices::instance() {
  static LocalGameServices* s = [] {
    auto* p = new LocalGameServices();
    p->configure(loadSettings());
    return p;
  }();
  return *s;
}

std::optional<LocalGameServices::Account> LocalGameServices::parseAccount(std::string_view text) {
  if (text == "signed-in") return Account::SignedIn;
  if (text == "signed-out") return Account::SignedOut;
  if (text == "cancel") return Account::Cancel;
  if (text == "error") return Account::Error;
  return std::nullopt;
}

LocalGameServices::Settings LocalGameServices::loadSettings(const std::string& resourcePath) {
  Settings s;
  if (auto res = Resources::loadText(resourcePath)) {
    auto cfg = parseJson(res->text);
    if (!cfg || !cfg->is_object()) {
      Log::warning("Game services: '" + resourcePath + "' is not a JSON object; the stand-in keeps its defaults");
    } else {
      if (auto it = cfg->find("signIn"); it != cfg->end()) {
        auto a = it->is_string() ? parseAccount(it->get<std::string>()) : std::nullopt;
        if (a)
          s.account = *a;
        else
          Log::warning("Game services: \"signIn\" is not signed-in, signed-out, cancel or error; signed-in is used");
      }
      if (auto it = cfg->find("latency"); it != cfg->end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 && it->get<double>() <= 5)
          s.latency = it->get<float>();
        else
          Log::warning("Game services: \"latency\" must be 0 to 5 seconds; " + std::to_string(s.latency) + " is used");
      }
      if (auto it = cfg->find("playerName"); it != cfg->end() && it->is_string() && !it->get<std::string>().empty())
        s.playerName = it->get<std::string>();
    }
  }
  if (const char* env = std::getenv("GRAVENIX_SERVICES"); env && *env) {
    if (auto a = parseAccount(env))
      s.account = *a;
    else
      Log::warning(std::string("Game services: GRAVENIX_SERVICES=") + env +
                   " is not signed-in, signed-out, cancel or error; ignored");
  }
  return s;
}

void LocalGameServices::resetForTests(Settings s) {
  settings_ = std::move(s);
  alive_ = std::make_shared<char>(0);
  activated_ = signedIn_ = signingIn_ = welcomed_ = false;
  waiting_.clear();
  nextSignIn_.reset();
  scoreReportsFail_ = false;
  bests_.clear();
  achievements_.clear();
  screens_.clear();
  presenter_ = nullptr;
  presenterAlive_.reset();
  if (Social::hasActivatedPlatform() && &Social::Active() == this) Social::setActive(nullptr);
}

void LocalGameServices::resetForTests() { resetForTests(Settings{}); }

void LocalGameServices::onReset() {
  // Answers bound to the old token are gone with the engine's queue; later sheet answers must not count.
  alive_ = std::make_shared<char>(0);
  signingIn_ = false;
  waiting_.clear();
}

void LocalGameServices::setPresenter(GameServicesPresenter* p) {
  presenter_ = p;
  presenterAlive_ = p ? p->presenterLifetime() : std::weak_ptr<const void>();
}

void LocalGameServices::setPresenterFactory(std::function<GameServicesPresenter*()> factory) {
  presenterFactory() = std::move(factory);
}

GameServicesPresenter* LocalGameServices::presenter() {
  if (presenter_ && ownerAlive(presenterAlive_)) return presenter_;
  presenter_ = nullptr;
  if (auto& f = presenterFactory()) setPresenter(f());
  return presenter_ && ownerAlive(presenterAlive_) ? presenter_ : nullptr;
}

void LocalGameServices::activate() {
  activated_ = true;
  Social::setActive(this);
}

SocialProfile LocalGameServices::localUser() const {
  if (!signedIn_) return {};
  return {"local-player", settings_.playerName};
}

void LocalGameServices::signIn(SignInMode mode, Owner owner, std::function<void(SignInStatus)> done) {
  if (signedIn_ && !signingIn_) {
    SocialCallbacks::post(std::move(owner), settings_.latency, [done = std::move(done)] {
      if (done) done(SignInStatus::Success);
    });
    return;
  }
  waiting_.push_back({std::move(owner), std::move(done)});
  if (signingIn_) return;
  signingIn_ = true;
  if (nextSignIn_) {
    SignInStatus s = *nextSignIn_;
    nextSignIn_.reset();
    finishLater(s, mode == SignInMode::Silent, settings_.latency);
    return;
  }
  switch (settings_.account) {
    case Account::Cancel:
      finishLater(SignInStatus::Canceled, false, settings_.latency);
      return;
    case Account::Error:
      finishLater(SignInStatus::InternalError, false, settings_.latency);
      return;
    case Account::SignedIn:
      if (mode == SignInMode::Silent) {
        finishLater(SignInStatus::Success, true, settings_.latency);
        return;
      }
      break;
    case Account::SignedOut:
      if (mode == SignInMode::Silent) {
        finishLater(SignInStatus::Canceled, false, settings_.latency);
        return;
      }
      break;
  }
  GameServicesPresenter* p = presenter();
  if (!p) {
    // Nobody to ask (tools, engine tests): the player is taken to accept.
    finishLater(SignInStatus::Success, false, settings_.latency);
    return;
  }
  std::weak_ptr<const void> token = alive_;
  p->askSignIn([this, token](bool yes) {
    if (!ownerAlive(token)) return;
    finishLater(yes ? SignInStatus::Success : SignInStatus::Canceled, false, 0);
  });
}

void LocalGameServices::finishLater(SignInStatus outcome, bool welcome, float delay) {
  SocialCallbacks::post(alive_, delay, [this, outcome, welcome] { finish(outcome, welcome); });
}

void LocalGameServices::finish(SignInStatus outcome, bool welcome) {
  if (!signingIn_) return;
  signingIn_ = false;
  if (outcome == SignInStatus::Success) {
    signedIn_ = true;
    // Once a run: the game's own "True"/"False" toast already answers every later sign-in (a test play
    // from the editor signs in again), and two messages about one sign-in only crowd the screen.
    if (welcome && !welcomed_)
      if (GameServicesPresenter* p = presenter()) {
        welcomed_ = true;
        p->showWelcome(settings_.playerName);
      }
  }
  std::vector<Waiter> now;
  now.swap(waiting_);
  for (Waiter& w : now)
    if (ownerAlive(w.owner) && w.done) w.done(outcome);
}

void LocalGameServices::answer(Owner owner, BoolCallback done, bool ok) {
  SocialCallbacks::post(std::move(owner), settings_.latency, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

bool LocalGameServices::canShowScreen(const char* which) const {
  if (signedIn_) return true;
  Log::info(std::string("Game services: no player signed in; the ") + which + " screen is not shown");
  return false;
}

void LocalGameServices::showLeaderboards() {
  if (!canShowScreen("leaderboards")) return;
  screens_.push_back("leaderboards");
  if (GameServicesPresenter* p = presenter()) p->showLeaderboards(bests_, "");
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
  if (!canShowScreen("leaderboard")) return;
  screens_.push_back("leaderboard:" + leaderboardId);
  if (GameServicesPresenter* p = presenter()) p->showLeaderboards(bests_, leaderboardId);
}

void LocalGameServices::showAchievements() {
  if (!canShowScreen("achievements")) return;
  screens_.push_back("achievements");
  if (GameServicesPresenter* p = presenter()) p->showAchievements(achievements_);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId, Owner owner,
                                    BoolCallback done) {
  const bool ok = signedIn_ && !scoreReportsFail_ && !leaderboardId.empty();
  if (ok) {
    auto [it, fresh] = bests_.try_emplace(leaderboardId, score);
    if (!fresh && score > it->second) it->second = score;
  }
  answer(std::move(owner), std::move(done), ok);
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress, Owner owner,
                                       BoolCallback done) {
  const bool ok = signedIn_ && !achievementId.empty() && std::isfinite(progress);
  if (ok) {
    SocialAchievement& a = achievements_[achievementId];
    a.id = achievementId;
    // Progress never goes back, as a provider keeps the best report.
    if (progress > a.percentCompleted) a.percentCompleted = std::min(progress, 100.0);
    if (progress >= 100.0) a.completed = true;
  }
  answer(std::move(owner), std::move(done), ok);
}

void LocalGameServices::incrementAchievement(const std::string& achievementId, int steps, Owner owner,
                                             BoolCallback done) {
  const bool ok = signedIn_ && !achievementId.empty() && steps > 0;
  if (ok) {
    SocialAchievement& a = achievements_[achievementId];
    a.id = achievementId;
    constexpr long long most = std::numeric_limits<long long>::max();
    a.steps = a.steps > most - steps ? most : a.steps + steps;
  }
  answer(std::move(owner), std::move(done), ok);
}

void LocalGameServices::loadFriends(Owner owner, BoolCallback done) {
  answer(std::move(owner), std::move(done), signedIn_);
}

std::vector<SocialProfile> LocalGameServices::friends() const { return {}; }

void LocalGameServices::loadAchievements(Owner owner, std::function<void(std::vector<SocialAchievement>)> done) {
  std::vector<SocialAchievement> list;
  if (signedIn_)
    for (auto& [id, a] : achievements_) list.push_back(a);
  SocialCallbacks::post(std::move(owner), settings_.latency, [done = std::move(done), list = std::move(list)] {
    if (done) done(list);
  });
}

void LocalGameServices::loadAchievementDescriptions(
    Owner owner, std::function<void(std::vector<SocialAchievementDescription>)> done) {
  std::vector<SocialAchievementDescription> list;
  for (auto& [id, a] : achievements_) list.push_back({id, id});
  SocialCallbacks::post(std::move(owner), settings_.latency, [done = std::move(done), list = std::move(list)] {
    if (done) done(list);
  });
}

std::optional<std::int64_t> LocalGameServices::bestScore(const std::string& leaderboardId) const {
  auto it = bests_.find(leaderboardId);
  if (it == bests_.end()) return std::nullopt;
  return it->second;
}

std::optional<SocialAchievement> LocalGameServices::achievement(const std::string& achievementId) const {
  auto it = achievements_.find(achievementId);
  if (it == achievements_.end()) return std::nullopt;
  return it->second;
}

}  // namespace gx
