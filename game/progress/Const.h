// Fixed values of the game that belong to its registration with outside services.
#pragma once

#include <string>

namespace gravenix {

class Const {
 public:
  // The game's single leaderboard as registered with the game-services console, used when the
  // configuration does not name one.
  static constexpr const char* DEFAULT_LEADER_BOARD_ID = "gravenix_levels_solved";
  // "leaderboardId" of config/services.json, read on first use; the default when it is missing or empty.
  static const std::string& LEADER_BOARD_ID();
  static std::string loadLeaderboardId(const std::string& resourcePath = "config/services.json");
};

}  // namespace gravenix
