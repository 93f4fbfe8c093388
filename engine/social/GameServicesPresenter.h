// The screens the local game-services stand-in puts in front of the player; drawn by the game's UI layer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/social/SocialAchievement.h"

namespace gx {

class GameServicesPresenter {
 public:
  virtual ~GameServicesPresenter() = default;

  // Expires when the presenter is gone, so the stand-in never calls a destroyed screen layer.
  virtual std::weak_ptr<const void> presenterLifetime() const = 0;
  // The sign-in sheet. answer must run exactly once: true for "Sign in", false for "Cancel" and also when
  // the sheet goes away unanswered, since a sign-in always reports back.
  virtual void askSignIn(std::function<void(bool signIn)> answer) = 0;
  // A short non-blocking notice after a silent sign-in.
  virtual void showWelcome(const std::string& playerName) = 0;
  // Best score per leaderboard id; onlyId empty for the screen of every leaderboard.
  virtual void showLeaderboards(const std::map<std::string, std::int64_t>& bests, const std::string& onlyId) = 0;
  virtual void showAchievements(const std::map<std::string, SocialAchievement>& records) = 0;
};

}  // namespace gx
