// Fixed values of the game that belong to its registration with outside services.
#pragma once

namespace gravenix {

class Const {
 public:
  // The game's single leaderboard as registered with the game-services console.
  static constexpr const char* LEADER_BOARD_ID = "gravenix_levels_solved";
};

}  // namespace gravenix
