// A local stand-in for the game-services provider: scriptable sign-in, a best score per leaderboard and achievement
// records.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/social/GameServicesPresenter.h"
#include "engine/social/SocialPlatform.h"

namespace gx {

// Records live in memory for the run, as a provider's server would keep them; nothing is written to disk.
// Main thread only.
class LocalGameServices : public SocialPlatform, public System {
 public:
  // How sign-ins end when no outcome is scripted ("signIn" in config/services.json, or GRAVENIX_SERVICES):
  //   SignedIn  ("signed-in", the default): silent sign-ins succeed and show the welcome banner.
  //   SignedOut ("signed-out"): silent sign-ins answer Canceled.
  //   In both, an interactive sign-in asks with the sign-in sheet, whose choice decides (Success or Canceled);
  //   with no presenter to show it (tools, engine tests) the player is taken to accept.
  //   Cancel    ("cancel"): every sign-in answers Canceled.   Error ("error"): every sign-in answers InternalError.
  enum class Account { SignedIn, SignedOut, Cancel, Error };
  struct Settings {
    Account account = Account::SignedIn;
    float latency = 0.25f;  // real seconds before an answer; 0 answers in the next frame
    std::string playerName = "Player";
  };

  static LocalGameServices& instance();

  // Reads the settings file, then lets the environment variable GRAVENIX_SERVICES override "signIn".
  // A missing file or bad values keep the defaults, with a log line.
  static Settings loadSettings(const std::string& resourcePath = "config/services.json");
  static std::optional<Account> parseAccount(std::string_view text);
  void configure(Settings s) { settings_ = std::move(s); }
  const Settings& settings() const { return settings_; }

  // Scripting. The next sign-in that is not already signed in ends with this outcome, without any sheet.
  void setNextSignIn(SignInStatus outcome) { nextSignIn_ = outcome; }
  void setScoreReportsFail(bool fail) { scoreReportsFail_ = fail; }
  void signOut() { signedIn_ = false; }
  // Signed out, not activated, no records, no pending answers, no presenter; settings as given.
  void resetForTests(Settings s);
  void resetForTests();

  // Screens are drawn by a presenter; the factory makes one on first need (the game's UI layer installs it).
  void setPresenter(GameServicesPresenter* p);
  static void setPresenterFactory(std::function<GameServicesPresenter*()> factory);

  // What the player could see, for tests and the driver.
  bool activated() const { return activated_; }
  bool signingIn() const { return signingIn_; }
  std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;
  std::optional<SocialAchievement> achievement(const std::string& achievementId) const;
  // "leaderboards", "leaderboard:<id>" or "achievements", oldest first.
  const std::vector<std::string>& screensShown() const { return screens_; }

  void activate() override;
  void signIn(SignInMode mode, Owner owner, std::function<void(SignInStatus)> done) override;
  bool isSignedIn() const override { return signedIn_; }
  SocialProfile localUser() const override;
  void showLeaderboards() override;
  void showLeaderboard(const std::string& leaderboardId) override;
  void showAchievements() override;
  void reportScore(std::int64_t score, const std::string& leaderboardId, Owner owner, BoolCallback done) override;
  void reportProgress(const std::string& achievementId, double progress, Owner owner, BoolCallback done) override;
  void incrementAchievement(const std::string& achievementId, int steps, Owner owner, BoolCallback done) override;
  void loadFriends(Owner owner, BoolCallback done) override;
  std::vector<SocialProfile> friends() const override;
  void loadAchievements(Owner owner, std::function<void(std::vector<SocialAchievement>)> done) override;
  void loadAchievementDescriptions(Owner owner,
                                   std::function<void(std::vector<SocialAchievementDescription>)> done) override;

  // An engine reset drops every answer in flight, so a sign-in under way must not wait for one for ever.
  void onReset() override;

 private:
  LocalGameServices();
  struct Waiter {
    Owner owner;
    std::function<void(SignInStatus)> done;
  };
  GameServicesPresenter* presenter();
  // Ends the sign-in under way after the latency; `welcome` shows the banner when it succeeded.
  void finishLater(SignInStatus outcome, bool welcome, float delay);
  void finish(SignInStatus outcome, bool welcome);
  void answer(Owner owner, BoolCallback done, bool ok);
  bool canShowScreen(const char* which) const;

  Settings settings_;
  // The stand-in's own answers are bound to this, renewed by resetForTests so old ones are dropped.
  std::shared_ptr<const void> alive_;
  bool activated_ = false;
  bool signedIn_ = false;
  bool signingIn_ = false;
  bool welcomed_ = false;  // the welcome banner showed this run
  std::vector<Waiter> waiting_;
  std::optional<SignInStatus> nextSignIn_;
  bool scoreReportsFail_ = false;
  std::map<std::string, std::int64_t> bests_;
  std::map<std::string, SocialAchievement> achievements_;
  std::vector<std::string> screens_;
  GameServicesPresenter* presenter_ = nullptr;
  std::weak_ptr<const void> presenterAlive_;
};

}  // namespace gx
