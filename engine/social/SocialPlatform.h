// The game-services provider behind the game: the calls of its SDK and of the engine's generic social interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/SignInMode.h"
#include "engine/social/SignInStatus.h"
#include "engine/social/SocialAchievement.h"
#include "engine/social/SocialAchievementDescription.h"
#include "engine/social/SocialProfile.h"

namespace gx {

// Every asynchronous call takes the lifetime token of the callback's owner (`Object::lifetime()`): the
// answer comes on the main thread in a later frame, and never once that owner is gone. An empty token
// has no owner and is never answered.
class SocialPlatform {
 public:
  using Owner = std::weak_ptr<const void>;
  using BoolCallback = std::function<void(bool)>;

  virtual ~SocialPlatform() = default;

  // Idempotent; afterwards the engine's generic social calls (Social) reach this provider.
  virtual void activate() = 0;
  // Answers once with Success, InternalError or Canceled; requests made while one is under way share its outcome.
  virtual void signIn(SignInMode mode, Owner owner, std::function<void(SignInStatus)> done) = 0;
  // True exactly while a player is signed in.
  virtual bool isSignedIn() const = 0;
  virtual SocialProfile localUser() const = 0;

  // The provider's own screens over the game; nothing opens for a player who is not signed in.
  virtual void showLeaderboards() = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
  virtual void showAchievements() = 0;

  virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Owner owner, BoolCallback done) = 0;
  // 100.0 unlocks the achievement.
  virtual void reportProgress(const std::string& achievementId, double progress, Owner owner, BoolCallback done) = 0;
  virtual void incrementAchievement(const std::string& achievementId, int steps, Owner owner, BoolCallback done) = 0;

  virtual void loadFriends(Owner owner, BoolCallback done) = 0;
  // Present (possibly empty) once a load has succeeded.
  virtual std::vector<SocialProfile> friends() const = 0;
  virtual void loadAchievements(Owner owner, std::function<void(std::vector<SocialAchievement>)> done) = 0;
  virtual void loadAchievementDescriptions(Owner owner,
                                           std::function<void(std::vector<SocialAchievementDescription>)> done) = 0;
};

}  // namespace gx
