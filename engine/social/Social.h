// The engine's generic social-platform interface: the local user, scores, achievements and screens of the active
// provider.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/SignInMode.h"
#include "engine/social/SocialPlatform.h"

namespace gx {

// Main thread only. Answers follow the SocialPlatform rules: a later frame, never once the owner is gone.
class Social {
 public:
  using Owner = SocialPlatform::Owner;

  // The provider made active by its SDK's activation; until one is, the engine's local stand-in
  // (LocalGameServices), so code that runs before activation still reaches a provider.
  static SocialPlatform& Active();
  // Null goes back to the local stand-in.
  static void setActive(SocialPlatform* platform);
  static bool hasActivatedPlatform();

  // Local user. The callback hears true only for a successful sign-in.
  static void authenticateLocalUser(Owner owner, std::function<void(bool)> done,
                                    SignInMode mode = SignInMode::Interactive);
  static bool localUserAuthenticated();
  static SocialProfile localUser();
  static void loadFriends(Owner owner, std::function<void(bool)> done);
  static std::vector<SocialProfile> friends();

  static void loadAchievements(Owner owner, std::function<void(std::vector<SocialAchievement>)> done);
  static void loadAchievementDescriptions(Owner owner,
                                          std::function<void(std::vector<SocialAchievementDescription>)> done);
  static void reportScore(std::int64_t score, const std::string& leaderboardId, Owner owner,
                          std::function<void(bool)> done);
  static void reportProgress(const std::string& achievementId, double progress, Owner owner,
                             std::function<void(bool)> done);
  static void showAchievementsUI();
  static void showLeaderboardUI();

 private:
  static SocialPlatform*& activeSlot();
};

}  // namespace gx
