// What the game-services provider says about an achievement, whoever holds it.
#pragma once

#include <string>

namespace gx {

struct SocialAchievementDescription {
  std::string id;
  std::string title;

  bool operator==(const SocialAchievementDescription&) const = default;
};

}  // namespace gx
