// Undo and redo ask the board model for the move and slide that block's picture along; the labels follow the model.
#include "game/play/MovePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/ui/Text.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/board/GravenixData.h"
#include "game/common/ObjectNames.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/SavedPlay.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

GX_REGISTER(MovePanel) {
  t.method("undo", [](MovePanel& m, const std::string&) { m.undo(); })
      .method("redo", [](MovePanel& m, const std::string&) { m.redo(); });
}

namespace {
void setText(const char* name, const std::string& text) {
  if (gx::GameObject* g = gx::GameObject::Find(name))
    if (auto* t = g->GetComponentInChildren<gx::Text>()) t->text = text;
}

bool anyBlockMoving() {
  gx::GameObject* grid = gx::GameObject::Find(objects::kContainer);
  if (!grid) return false;
  for (auto& child : grid->children())
    if (auto* d = child->GetComponent<BlockOnMouseDrag>(); d && (d->held() || d->sliding())) return true;
  return false;
}
}  // namespace

std::string MovePanel::difficultyName(int difficulty) {
  // The game's own table names the difficulty buttons in its first language; every other mention of a
  // difficulty follows the player's language.
  static const char* words[] = {"DifficultyEasy", "DifficultyMedium", "DifficultyAdvanced", "DifficultyHard",
                                "DifficultyExpert"};
  if (difficulty < 0 || difficulty >= 5) return {};
  return gx::Localize::text(words[difficulty]);
}

std::string MovePanel::refusalWord(const std::string& why) {
  if (why == "Nothing to undo") return "NothingToUndo";
  if (why == "Moves before a hint cannot be undone") return "UndoBeforeHint";
  if (why == "Nothing to redo") return "NothingToRedo";
  return {};
}

void MovePanel::Awake() {
  languageSubscription_ = gx::Localize::subscribe(*this, [this] { shownDifficulty_ = -1; });
}

void MovePanel::OnDestroy() { gx::Localize::unsubscribe(languageSubscription_); }

namespace {
// What refuses an undo and a redo alike.
std::string boardRefusal() {
  const GameData& gd = GameData::getInstance();
  const Board& board = Board::current();
  if (gd.isWin || board.won()) return "The level is won";
  // The hint panel, a level sliding in and the win all lock the board; an undo must wait as a drag does.
  if (gd.isLock) return "The board is busy";
  if (board.held() >= 0 || anyBlockMoving()) return "A block is still moving";
  return {};
}

// The board picture follows the model's move, and the move is kept for a later return.
void showMove(const Board& board, int block, int anchor) {
  GravenixData::getInstance().show(board);
  if (BlockOnMouseDrag* pic = BlockOnMouseDrag::pictureOf(block)) pic->glideTo(anchor);
  SavedPlay::keep(board);
}
}  // namespace

std::string MovePanel::undoRefusal() {
  if (std::string why = boardRefusal(); !why.empty()) return why;
  const Board& board = Board::current();
  if (board.history().empty()) return board.moves() > 0 ? "Moves before a hint cannot be undone" : "Nothing to undo";
  return {};
}

std::string MovePanel::redoRefusal() {
  if (std::string why = boardRefusal(); !why.empty()) return why;
  if (!Board::current().history().canRedo()) return "Nothing to redo";
  return {};
}

bool MovePanel::undo() { return takeOrBring(false); }

bool MovePanel::redo() { return takeOrBring(true); }

bool MovePanel::takeOrBring(bool again) {
  GameManager::getInstance().playSfx("click");
  std::string why = again ? redoRefusal() : undoRefusal();
  if (!why.empty()) {
    // Mid-slide and after the win the press is simply spent; the other refusals are worth a word.
    if (std::string w = refusalWord(why); !w.empty()) Toast::show(gx::Localize::text(w));
    return false;
  }
  Board& board = Board::current();
  std::optional<MadeMove> m = again ? board.redo() : board.undo();
  if (!m) return false;
  showMove(board, m->block, again ? m->to : m->from);
  Update();
  return true;
}

void MovePanel::Update() {
  const Board& board = Board::current();
  int moves = board.loaded() ? board.moves() : 0;
  int par = board.loaded() ? board.par() : -1;
  if (moves != shownMoves_ || board.generation() != shownGeneration_) {
    shownMoves_ = moves;
    setText(objects::kMovesLabel, std::to_string(moves));
  }
  if (par != shownPar_ || board.generation() != shownGeneration_) {
    shownPar_ = par;
    // A level the solver cannot finish (only the editor can make one) has no par to show.
    setText(objects::kParLabel, par > 0 ? std::to_string(par) : "-");
  }
  shownGeneration_ = board.generation();
  if (GameData::difficulty != shownDifficulty_) {
    shownDifficulty_ = GameData::difficulty;
    setText(objects::kDifficultyLabel, difficultyName(GameData::difficulty));
  }
}

}  // namespace gravenix
