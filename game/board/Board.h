// The board in play as a puzzle level: the one model whose rules the drag, the win and the hint follow.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/board/BlockKind.h"
#include "game/board/MoveHistory.h"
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
  static Board& current();
  static void resetForTests();

  // Parses the line and runs the level validator over it; the error names every broken rule. The one
  // place where the game turns a level line into a level.
  static LevelCheck check(std::string_view line);
  // The same for a level handed over already parsed (the editor's test level), without writing it out
  // and reading it again.
  static LevelCheck checkNode(const gx::Json& node);

  // How far the block at index may slide in the level, by the puzzle's move rules.
  static SlideRange rangeIn(const puzzle::Level& level, int index);

  // Starts a board: every block on it, none in hand.
  void load(puzzle::Level level);
  bool loaded() const { return loaded_; }
  // The level as loaded with the moves made since; blocks a hint took away are still listed.
  const puzzle::Level& level() const { return level_; }
  // The level exactly as loaded, before any move or hint.
  const puzzle::Level& start() const { return start_; }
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
  // A hint took a block off since the last load: such a win earns no best and no stars.
  bool hinted() const { return hinted_; }

  // Moves made since the level was loaded: a slide that changes the block's cell is one, an undo takes
  // one back. A hint does not count and does not give any back.
  int moves() const { return moves_; }
  // The fewest moves that solve the level as loaded, by the puzzle's solver; -1 when it has none.
  int par() const { return par_; }
  // Counts up at every load, so what was worked out for one level is not taken for the next.
  int generation() const { return generation_; }
  // Only moves since the last load or hint can be taken back: a hint's removed block cannot return.
  const MoveHistory& history() const { return history_; }
  void forgetHistory() { history_.clear(); }
  // Puts the last move's block back where it was; none when there is nothing to take back or a block
  // is in hand.
  std::optional<MadeMove> undo();
  // Makes again the move last taken back, by the same rules as undo; a new move ends what can be redone.
  std::optional<MadeMove> redo();

  // Replays a stored history on the freshly loaded level: the moves made, oldest first, then the moves
  // taken back, most recently taken back last. Every move must start where its block stands and follow
  // the move rules, and the board must not end won; otherwise the board is left as loaded and the
  // answer says why.
  std::string restore(const std::vector<MadeMove>& made, const std::vector<MadeMove>& undone);

  // [column][row], 1 where a block on the board stands; the block in hand is left out.
  std::vector<std::vector<int>> occupancy() const;

 private:
  bool valid(int block) const { return block >= 0 && block < blockCount(); }
  int playIndex(int block) const;

  puzzle::Level level_;
  puzzle::Level start_;
  std::vector<bool> removed_;
  int held_ = -1;
  bool loaded_ = false;
  bool hinted_ = false;
  int moves_ = 0;
  int par_ = -1;
  int generation_ = 0;
  MoveHistory history_;
  static inline std::unique_ptr<Board> Instance;
};

}  // namespace gravenix
