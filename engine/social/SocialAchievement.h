// One achievement as the game-services provider records it for the signed-in player.
#pragma once

#include <string>

namespace gx {

struct SocialAchievement {
  std::string id;
  double percentCompleted = 0;  // 100 means unlocked
  bool completed = false;
  long long steps = 0;  // added by increments

  bool operator==(const SocialAchievement&) const = default;
};

}  // namespace gx
