// The board in play as a puzzle level: the one model whose rules the drag, the win and the hint follow.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/board/BlockKind.h"
#include "game/puzzle/Level.h"

namespace gravenix {

// The anchor coordinates along a block's axis that it can reach from where it stands.
struct SlideRange {
  int min = 0;
  int max = 0;
  bool operator==(const SlideRange&) const = default;
};

// A level line read and checked: the level when it is playable, otherwise why not.
struct LevelCheck {
  std::optional<puzzle::Level> level;
  std::string error;
  bool ok() const { return level.has_value(); }
};

class Board {
 public:
  // A bound far above any phone board, so a corrupt size cannot exhaust memory.
  static constexpr int kMaxSide = 64;

  static Board& current();
  static void resetForTests();

  // Parses the line and runs the level validator over it; the error names every broken rule.
  static LevelCheck check(std::string_view line);
  static LevelCheck checkNode(const gx::Json& node);

  // How far the block at index may slide in the level, by the puzzle's move rules.
  static SlideRange rangeIn(const puzzle::Level& level, int index);

  // Starts a board: every block on it, none in hand.
  void load(puzzle::Level level);
  bool loaded() const { return loaded_; }
  // The level as loaded with the moves made since; blocks a hint took away are still listed.
  const puzzle::Level& level() const { return level_; }
  int blockCount() const { return static_cast<int>(level_.blocks.size()); }
  bool onBoard(int block) const;
  BlockKind kind(int block) const;

  // The blocks still on the board, in level order.
  puzzle::Level inPlay() const;
  SlideRange range(int block) const;
  // Moves the block along its axis to the anchor coordinate when the move rules allow it.
  bool slideTo(int block, int anchor);
  // A hint takes the block off the board.
  void remove(int block);
  // The block in the player's hand is left out of the occupancy until it is dropped.
  void lift(int block);
  void drop() { held_ = -1; }
  int held() const { return held_; }
  bool won() const { return loaded_ && level_.won(); }

  // [column][row], 1 where a block on the board stands; the block in hand is left out.
  std::vector<std::vector<int>> occupancy() const;

 private:
  bool valid(int block) const { return block >= 0 && block < blockCount(); }
  int playIndex(int block) const;

  puzzle::Level level_;
  std::vector<bool> removed_;
  int held_ = -1;
  bool loaded_ = false;
  static inline std::unique_ptr<Board> Instance;
};

}  // namespace gravenix
