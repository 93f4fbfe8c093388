// Sign-in on demand in front of every provider action, and the toast for a failed score report.
#include "shell/services/GooglePlayGame.h"

#include "engine/core/TypeRegistry.h"
#include "engine/social/LocalGameServices.h"
#include "engine/social/SignInStatus.h"
#include "shell/language/WordId.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

GX_REGISTER(GooglePlayGame) {
  t.field("AuthenticatAtStart", &GooglePlayGame::AuthenticatAtStart);
  t.method("AuthenticatePlayGame", [](GooglePlayGame&, const std::string&) { GooglePlayGame::AuthenticatePlayGame(); })
      .method("ShowRanking",
              [](GooglePlayGame& g, const std::string& id) {
                if (id.empty())
                  GooglePlayGame::ShowRanking(&g);
                else
                  GooglePlayGame::ShowRanking(id, &g);
              })
      .method("ShowAchievementsUI",
              [](GooglePlayGame& g, const std::string&) { GooglePlayGame::ShowAchievementsUI(&g); });
}

std::shared_ptr<const void>& GooglePlayGame::classLifetime() {
  static std::shared_ptr<const void> token = std::make_shared<char>(0);
  return token;
}

gx::SocialPlatform*& GooglePlayGame::sdkSlot() {
  static gx::SocialPlatform* platform = nullptr;
  return platform;
}

gx::SocialPlatform& GooglePlayGame::sdk() {
  gx::SocialPlatform* p = sdkSlot();
  return p ? *p : gx::LocalGameServices::instance();
}

void GooglePlayGame::setSdk(gx::SocialPlatform* platform) { sdkSlot() = platform; }

void GooglePlayGame::resetForTests() {
  classLifetime() = std::make_shared<char>(0);
  sdkSlot() = nullptr;
}

gx::SocialPlatform::Owner GooglePlayGame::ownerOf(const gx::Object* owner) {
  return owner ? owner->lifetime() : gx::SocialPlatform::Owner(classLifetime());
}

void GooglePlayGame::Start() {
  sdk().activate();
  if (AuthenticatAtStart) AuthenticatePlayGame(gx::SignInMode::Silent);
}

void GooglePlayGame::AuthenticatePlayGame(gx::SignInMode mode) {
  sdk().activate();
  sdk().signIn(mode, ownerOf(nullptr), [](gx::SignInStatus) {});
}

bool GooglePlayGame::isAuthenticated() { return sdk().isSignedIn(); }

void GooglePlayGame::whenSignedIn(const gx::Object* owner, std::function<void()> action) {
  if (sdk().isSignedIn()) {
    action();
    return;
  }
  sdk().signIn(gx::SignInMode::Interactive, ownerOf(owner), [action = std::move(action)](gx::SignInStatus s) {
    if (s == gx::SignInStatus::Success) action();
  });
}

void GooglePlayGame::ShowRanking(const gx::Object* owner) {
  whenSignedIn(owner, [] { sdk().showLeaderboards(); });
}

void GooglePlayGame::ShowRanking(const std::string& id, const gx::Object* owner) {
  whenSignedIn(owner, [id] { sdk().showLeaderboard(id); });
}

void GooglePlayGame::ReportScore(const std::string& id, std::int64_t score, const gx::Object* owner) {
  gx::SocialPlatform::Owner token = ownerOf(owner);
  whenSignedIn(owner, [id, score, token] {
    sdk().reportScore(score, id, token, [](bool ok) {
      if (!ok) Toast::show(word("ReportScoreFail"), gx::Color::white());
    });
  });
}

void GooglePlayGame::ShowAchievementsUI(const gx::Object* owner) {
  whenSignedIn(owner, [] { sdk().showAchievements(); });
}

void GooglePlayGame::AchievementsUnlock(const std::string& id, const gx::Object* owner) {
  gx::SocialPlatform::Owner token = ownerOf(owner);
  whenSignedIn(owner, [id, token] { sdk().reportProgress(id, 100.0, token, [](bool) {}); });
}

void GooglePlayGame::AchievementsIncrement(const std::string& id, int step, const gx::Object* owner) {
  gx::SocialPlatform::Owner token = ownerOf(owner);
  whenSignedIn(owner, [id, step, token] { sdk().incrementAchievement(id, step, token, [](bool) {}); });
}

}  // namespace gravenix
