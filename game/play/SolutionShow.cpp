// The solution plays on a board rebuilt from the level's line, through the slide a drag uses, and nothing of it is stored.
#include "game/play/SolutionShow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/tween/ArgTween.h"
#include "engine/ui/Text.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/board/GravenixData.h"
#include "game/board/gravenix.h"
#include "game/common/ObjectNames.h"
#include "game/progress/GameData.h"
#include "game/puzzle/Solver.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/ui/BackKey.h"

namespace gravenix {

GX_REGISTER(SolutionShow) {
  t.field("bar", &SolutionShow::bar).field("card", &SolutionShow::card).field("offer", &SolutionShow::offer);
  t.method("showSolution", [](SolutionShow& s, const std::string&) { s.showSolution(); })
      .method("stopSolution", [](SolutionShow& s, const std::string&) { s.stopSolution(); })
      .method("offerSolution", [](SolutionShow& s, const std::string& a) { s.showOffer(a != "false"); });
}

namespace {
gravenix* builder() {
  gx::GameObject* g = gx::GameObject::Find(objects::kBuilder);
  return g ? g->GetComponent<gravenix>() : nullptr;
}

// Frames a rebuild may take before the show gives up on it: the build waits one frame.
constexpr int kBuildFrames = 30;
}  // namespace

bool SolutionShow::offered(const Board& board, bool isWin, bool testing) {
  if (!isWin || !board.loaded() || board.par() <= 0) return false;
  return testing || board.hinted() || board.moves() > board.par();
}

void SolutionShow::showOffer(bool on) {
  const GameData& gd = GameData::getInstance();
  if (gx::GameObject* o = offer.get()) o->SetActive(on && offered(Board::current(), gd.isWin, gd.isTesting));
}

void SolutionShow::showSolution() {
  GameData& gd = GameData::getInstance();
  const Board& board = Board::current();
  if (showing() || !offered(board, gd.isWin, gd.isTesting)) return;
  puzzle::Solution s = puzzle::Solver::solve(board.start());
  if (!s.solvable || s.moves.empty()) {
    gx::Log::warning("SolutionShow: our solver has no solution for this level; nothing to show");
    return;
  }
  gravenix* b = builder();
  if (!b) return;
  AudioMasterManager::Shot("click");
  moves_ = std::move(s.moves);
  shown_ = 0;
  Watching = true;
  // The board stays locked and won throughout: drags, keys, undo, redo, retry and hints all refuse.
  gd.isLock = true;
  showCard(false);
  showOffer(false);
  if (gx::GameObject* g = bar.get()) g->SetActive(true);
  showStepLabel();
  BackKey::push(this, &SolutionShow::stopSolution);
  const int generation = board.generation();
  b->clear(true);
  routine_ = StartCoroutine(play(generation));
}

gx::Routine SolutionShow::play(int generation) {
  // The rebuilt board is the level from its start: the build is done when the board's generation moves.
  for (int i = 0; i < kBuildFrames && Board::current().generation() == generation; ++i) co_await gx::WaitForNextFrame{};
  if (Board::current().generation() == generation) {
    gx::Log::warning("SolutionShow: the level could not be built again; the show ends");
    end();
    co_return;
  }
  while (shown_ < total()) {
    co_await gx::WaitForSeconds{kStepSeconds};
    playMove(moves_[static_cast<size_t>(shown_)]);
    ++shown_;
    showStepLabel();
  }
  co_await gx::WaitForSeconds{kEndSeconds};
  end();
}

void SolutionShow::playMove(const puzzle::Move& m) {
  Board& board = Board::current();
  const puzzle::Block& b = board.level().blocks[static_cast<size_t>(m.block)];
  const int at = b.horizontal() ? b.x : b.y;
  if (!board.slideTo(m.block, at + m.distance)) {
    gx::Log::error("SolutionShow: move " + std::to_string(shown_ + 1) + " is refused by the board");
    return;
  }
  GravenixData::getInstance().show(board);
  AudioMasterManager::Shot("car move 2");
  BlockOnMouseDrag* pic = BlockOnMouseDrag::pictureOf(m.block);
  if (!pic) return;
  pic->glideTo(at + m.distance);
  if (board.won() && board.kind(m.block) == BlockKind::Key) {
    // The key drives out through the exit as after a win, but nothing of a win follows.
    const GameData& gd = GameData::getInstance();
    const float tw = gd.tileWidth == 0 ? 1 : gd.tileWidth;
    const float x = gd.startPos.x + tw * static_cast<float>(at + m.distance + 2) + 1;
    gx::ArgTween::MoveTo(pic->gameObject(), gx::ArgTween::Hash("islocal", false, "x", x, "delay", 0.25f, "easetype",
                                                               "linear", "time", 0.9f));
  }
}

void SolutionShow::showStepLabel() {
  gx::GameObject* g = bar.get();
  gx::GameObject* l = g ? g->findChild("lb_solutionStep") : nullptr;
  if (auto* t = l ? l->GetComponent<gx::Text>() : nullptr)
    t->text = gx::Localize::format("SolutionStep", {std::to_string(shown_), std::to_string(total())});
}

void SolutionShow::showCard(bool on) {
  if (gx::GameObject* c = card.get())
    for (auto& child : c->children()) child->SetActive(on);
}

void SolutionShow::stopSolution() {
  if (!showing()) return;
  AudioMasterManager::Shot("click");
  end();
}

void SolutionShow::end() {
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
  Watching = false;
  BackKey::pop(this);
  if (gx::GameObject* g = bar.get()) g->SetActive(false);
  // The board is left where the solution got to, still locked: the card's Next, Replay and Menu go on
  // from the win as before.
  showCard(true);
  showOffer(true);
}

void SolutionShow::OnDisable() {
  if (showing()) end();
  Watching = false;
}

}  // namespace gravenix
