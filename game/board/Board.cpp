// Reading, checking and playing the board through the puzzle library's parser, validator and move rules.
#include "game/board/Board.h"

#include <stdexcept>

#include "engine/core/Log.h"

#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/MoveRules.h"
#include "game/puzzle/Solver.h"

namespace gravenix {

Board& Board::current() {
  if (!Instance) Instance = std::make_unique<Board>();
  return *Instance;
}

void Board::resetForTests() { current() = Board{}; }

namespace {
// A level the parser read: the validator's verdict on it, every broken rule named.
LevelCheck validated(puzzle::Level level) {
  LevelCheck out;
  std::vector<std::string> problems = puzzle::LevelValidator::validate(level);
  for (const auto& p : problems) out.error += (out.error.empty() ? "" : "; ") + p;
  if (problems.empty()) out.level = std::move(level);
  return out;
}
}  // namespace

LevelCheck Board::check(std::string_view line) {
  try {
    return validated(puzzle::LevelParser::parse(line));
  } catch (const std::invalid_argument& e) {
    return {std::nullopt, e.what()};
  }
}

LevelCheck Board::checkNode(const gx::Json& node) {
  try {
    return validated(puzzle::LevelParser::read(node));
  } catch (const std::invalid_argument& e) {
    return {std::nullopt, e.what()};
  }
}

SlideRange Board::rangeIn(const puzzle::Level& level, int index) {
  if (index < 0 || index >= static_cast<int>(level.blocks.size())) return {};
  const puzzle::Block& b = level.blocks[static_cast<size_t>(index)];
  int at = b.horizontal() ? b.x : b.y;
  SlideRange r{at, at};
  // A slide is legal only when every cell it passes is free, so the reachable anchors are contiguous.
  while (puzzle::MoveRules::legal(level, {index, r.min - 1 - at})) --r.min;
  while (puzzle::MoveRules::legal(level, {index, r.max + 1 - at})) ++r.max;
  return r;
}

void Board::load(puzzle::Level level) {
  level_ = std::move(level);
  start_ = level_;
  removed_.assign(level_.blocks.size(), false);
  hinted_ = false;
  held_ = -1;
  loaded_ = true;
  moves_ = 0;
  ++generation_;
  // The solver's search is well under a millisecond for a shipped level, so par is worked out here
  // rather than shipped beside every level line.
  try {
    par_ = puzzle::Solver::optimalMoves(level_);
  } catch (const std::invalid_argument& e) {
    gx::Log::warning(std::string("Board: no par for this level (") + e.what() + ")");
    par_ = -1;
  }
  history_.clear();
}

bool Board::onBoard(int block) const { return valid(block) && !removed_[static_cast<size_t>(block)]; }

BlockKind Board::kind(int block) const {
  return valid(block) ? kindOf(level_.blocks[static_cast<size_t>(block)], static_cast<size_t>(block)) : BlockKind::None;
}

puzzle::Level Board::inPlay() const {
  puzzle::Level out = level_;
  out.blocks.clear();
  for (int i = 0; i < blockCount(); ++i)
    if (onBoard(i)) out.blocks.push_back(level_.blocks[static_cast<size_t>(i)]);
  return out;
}

int Board::playIndex(int block) const {
  if (!onBoard(block)) return -1;
  int n = 0;
  for (int i = 0; i < block; ++i) n += onBoard(i);
  return n;
}

SlideRange Board::range(int block) const {
  int i = playIndex(block);
  if (i < 0) return {};
  return rangeIn(inPlay(), i);
}

bool Board::slideTo(int block, int anchor) {
  int i = playIndex(block);
  if (i < 0) return false;
  puzzle::Block& b = level_.blocks[static_cast<size_t>(block)];
  int& at = b.horizontal() ? b.x : b.y;
  if (anchor == at) return true;
  if (!puzzle::MoveRules::legal(inPlay(), {i, anchor - at})) return false;
  history_.push({block, at, anchor});
  ++moves_;
  at = anchor;
  return true;
}

std::optional<MadeMove> Board::undo() {
  if (held_ >= 0 || history_.empty()) return std::nullopt;
  std::optional<MadeMove> m = history_.pop();
  if (!onBoard(m->block)) return std::nullopt;
  puzzle::Block& b = level_.blocks[static_cast<size_t>(m->block)];
  (b.horizontal() ? b.x : b.y) = m->from;
  --moves_;
  return m;
}

std::optional<MadeMove> Board::redo() {
  if (held_ >= 0 || !history_.canRedo()) return std::nullopt;
  MadeMove next = history_.undone().back();
  int i = playIndex(next.block);
  if (i < 0) return std::nullopt;
  puzzle::Block& b = level_.blocks[static_cast<size_t>(next.block)];
  int& at = b.horizontal() ? b.x : b.y;
  // The board is as the undo left it, but a redo that the rules refuse must never move a block.
  if (at != next.from || !puzzle::MoveRules::legal(inPlay(), {i, next.to - at})) return std::nullopt;
  history_.popUndone();
  at = next.to;
  ++moves_;
  return next;
}

std::string Board::restore(const std::vector<MadeMove>& made, const std::vector<MadeMove>& undone) {
  if (!loaded_ || moves_ != 0 || hinted()) return "the board is not freshly loaded";
  auto fail = [&](std::string why) {
    level_ = start_;
    moves_ = 0;
    history_.clear();
    return why;
  };
  auto apply = [&](const MadeMove& m) {
    if (!valid(m.block)) return false;
    const puzzle::Block& b = level_.blocks[static_cast<size_t>(m.block)];
    return (b.horizontal() ? b.x : b.y) == m.from && m.from != m.to && slideTo(m.block, m.to);
  };
  for (size_t n = 0; n < made.size(); ++n)
    if (!apply(made[n])) return fail("move " + std::to_string(n + 1) + " does not follow from the board before it");
  if (won()) return fail("the moves end in a win");
  // The moves taken back are checked by making them again, newest first, then taking them back.
  const std::vector<MadeMove> kept = history_.made();
  for (size_t n = undone.size(); n-- > 0;)
    if (!apply(undone[n])) return fail("a move taken back does not follow from the board before it");
  for (size_t n = 0; n < undone.size(); ++n) undo();
  if (history_.made() != kept) return fail("the moves taken back do not lead back to the board");
  return {};
}

void Board::remove(int block) {
  if (!valid(block)) return;
  removed_[static_cast<size_t>(block)] = true;
  hinted_ = true;
  if (held_ == block) held_ = -1;
  // An undo past the hint would slide blocks through the cells the removed block freed.
  history_.clear();
}

void Board::lift(int block) { held_ = onBoard(block) ? block : -1; }

std::vector<std::vector<int>> Board::occupancy() const {
  if (!loaded_ || level_.width <= 0 || level_.height <= 0) return {};
  std::vector<std::vector<int>> cells(static_cast<size_t>(level_.width),
                                      std::vector<int>(static_cast<size_t>(level_.height), 0));
  for (int i = 0; i < blockCount(); ++i) {
    if (!onBoard(i) || i == held_) continue;
    const puzzle::Block& b = level_.blocks[static_cast<size_t>(i)];
    for (int x = b.x; x < b.x + b.w; ++x)
      for (int y = b.y; y < b.y + b.h; ++y)
        if (x >= 0 && y >= 0 && x < level_.width && y < level_.height)
          cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
  }
  return cells;
}

}  // namespace gravenix
