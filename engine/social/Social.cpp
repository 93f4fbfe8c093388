// Routing of the engine's generic social calls to the active game-services provider.
#include "engine/social/Social.h"

#include "engine/social/LocalGameServices.h"

namespace gx {

SocialPlatform*& Social::activeSlot() {
  static SocialPlatform* active = nullptr;
  return active;
}

SocialPlatform& Social::Active() {
  SocialPlatform* p = activeSlot();
  return p ? *p : LocalGameServices::instance();
}

void Social::setActive(SocialPlatform* platform) { activeSlot() = platform; }

bool Social::hasActivatedPlatform() { return activeSlot() != nullptr; }

void Social::authenticateLocalUser(Owner owner, std::function<void(bool)> done, SignInMode mode) {
  Active().signIn(mode, std::move(owner), [done = std::move(done)](SignInStatus s) {
    if (done) done(s == SignInStatus::Success);
  });
}

bool Social::localUserAuthenticated() { return Active().isSignedIn(); }

SocialProfile Social::localUser() { return Active().localUser(); }

void Social::loadFriends(Owner owner, std::function<void(bool)> done) {
  Active().loadFriends(std::move(owner), std::move(done));
}

std::vector<SocialProfile> Social::friends() { return Active().friends(); }

void Social::loadAchievements(Owner owner, std::function<void(std::vector<SocialAchievement>)> done) {
  Active().loadAchievements(std::move(owner), std::move(done));
}

void Social::loadAchievementDescriptions(Owner owner,
                                         std::function<void(std::vector<SocialAchievementDescription>)> done) {
  Active().loadAchievementDescriptions(std::move(owner), std::move(done));
}

void Social::reportScore(std::int64_t score, const std::string& leaderboardId, Owner owner,
                         std::function<void(bool)> done) {
  Active().reportScore(score, leaderboardId, std::move(owner), std::move(done));
}

void Social::reportProgress(const std::string& achievementId, double progress, Owner owner,
                            std::function<void(bool)> done) {
  Active().reportProgress(achievementId, progress, std::move(owner), std::move(done));
}

void Social::showAchievementsUI() { Active().showAchievements(); }

void Social::showLeaderboardUI() { Active().showLeaderboards(); }

}  // namespace gx
