// A player known to the game-services provider: the local user or one of their friends.
#pragma once

#include <string>

namespace gx {

struct SocialProfile {
  std::string id;
  std::string userName;

  bool operator==(const SocialProfile&) const = default;
};

}  // namespace gx
