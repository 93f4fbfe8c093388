// The game-services SDK wrapper: activation, sign-in at start and on demand, leaderboards, scores and achievements.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/social/SignInMode.h"
#include "engine/social/SocialPlatform.h"

namespace gravenix {

// The class-level operations sign in first when nobody is, and go on only after a Success; other outcomes
// are silent. Their answers belong to `owner` when one is given (dropped once it is destroyed), otherwise
// to the wrapper itself for the run.
class GooglePlayGame : public gx::Component {
 public:
  bool AuthenticatAtStart = true;

  // Activates the SDK and, when AuthenticatAtStart, signs in silently so start-up never waits on a prompt.
  void Start() override;
  // Activates (again) and signs in; the outcome is not used. A tap on a sign-in button is interactive.
  static void AuthenticatePlayGame(gx::SignInMode mode = gx::SignInMode::Interactive);
  static bool isAuthenticated();
  static void ShowRanking(const gx::Object* owner = nullptr);
  static void ShowRanking(const std::string& id, const gx::Object* owner = nullptr);
  // A failed report shows the plain toast "Report Score Fail" in white.
  static void ReportScore(const std::string& id, std::int64_t score, const gx::Object* owner = nullptr);
  static void ShowAchievementsUI(const gx::Object* owner = nullptr);
  static void AchievementsUnlock(const std::string& id, const gx::Object* owner = nullptr);
  static void AchievementsIncrement(const std::string& id, int step, const gx::Object* owner = nullptr);

  // The SDK behind the wrapper: the engine's local stand-in unless a port or a test puts another in place.
  static gx::SocialPlatform& sdk();
  static void setSdk(gx::SocialPlatform* platform);
  // Drops the answers owned by the wrapper itself and goes back to the stand-in.
  static void resetForTests();

 private:
  static void whenSignedIn(const gx::Object* owner, std::function<void()> action);
  static gx::SocialPlatform::Owner ownerOf(const gx::Object* owner);
  static std::shared_ptr<const void>& classLifetime();
  static gx::SocialPlatform*& sdkSlot();
};

}  // namespace gravenix
