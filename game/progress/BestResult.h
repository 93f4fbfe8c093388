// The best result per level: fewest moves and most stars, kept in the store beside the solved flags.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gravenix {

class BestResult {
 public:
  // Stars for a win in moves against the level's par: three at par or below, two within half again
  // the par (at least two moves over), one beyond. Without a known par every win earns three.
  static int starsFor(int moves, int par);
  // Extra moves over par that still earn two stars.
  static int twoStarSlack(int par);

  // 0 when the level has not been won since results were kept (or the stored value is unusable).
  static int stars(int difficulty, int level);
  static int bestMoves(int difficulty, int level);

  // Keeps the win when it beats the stored one; true when it did (the first win always does).
  static bool record(int difficulty, int level, int moves, int par);
  // The keys record would write, for a caller that writes them with others in one go.
  static std::vector<std::pair<std::string, int>> improvements(int difficulty, int level, int moves, int par);

  // More moves than this are kept as this many, and a larger stored count reads as damaged.
  static constexpr int kMaxMoves = 999'999;

  static std::string movesKey(int difficulty, int level);  // "best_<d>_<i>"
  static std::string starsKey(int difficulty, int level);  // "stars_<d>_<i>"
};

}  // namespace gravenix
