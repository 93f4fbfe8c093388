// Keys read once a frame and turned into the same operations the panel's buttons and a drag perform.
#include "game/play/KeyboardPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/common/ObjectNames.h"
#include "game/play/MainScript.h"
#include "game/play/MovePanel.h"
#include "game/play/TipPanel.h"
#include "game/progress/GameData.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

namespace gravenix {

GX_REGISTER(KeyboardPlay) {}

namespace {
using gx::Input;
using gx::KeyCode;

bool active(const char* path) {
  gx::GameObject* g = gx::GameObject::Find(path);
  return g && g->activeInHierarchy();
}

bool interactable(const char* name) {
  gx::GameObject* g = gx::GameObject::Find(name);
  auto* b = g ? g->GetComponent<gx::Button>() : nullptr;
  return b && b->IsInteractable() && g->activeInHierarchy();
}

// The win card's Next as its button does it, sound and all.
void press(const char* name) {
  if (interactable(name)) gx::GameObject::Find(name)->GetComponent<gx::Button>()->onClick.invoke();
}
}  // namespace

bool KeyboardPlay::boardCovered() const {
  // The hint panel's shield, the win card and the hints offer each answer for themselves while up.
  gx::GameObject* tip = gx::GameObject::Find(objects::kTipPanel);
  gx::GameObject* shield = tip ? tip->findChild("shield") : nullptr;
  if ((shield && shield->activeInHierarchy()) || active("panelWin") || active("panelBuyCoinC")) return true;
  // A dialog over the game (the pause, its settings) holds the keys; the game's own layer is the board's.
  const std::vector<gx::Component*> open = BackKey::layers();
  return !open.empty() && open.back() != GameData::getInstance().main.get();
}

void KeyboardPlay::select(int block) {
  if (BlockOnMouseDrag* old = BlockOnMouseDrag::pictureOf(selected_)) old->showSelected(false);
  selected_ = block;
  if (BlockOnMouseDrag* now = BlockOnMouseDrag::pictureOf(block)) now->showSelected(true);
}

bool KeyboardPlay::cycle(bool backwards) {
  const Board& board = Board::current();
  const int n = board.blockCount();
  for (int at = selected_ < 0 ? (backwards ? n - 1 : 0) : selected_ + (backwards ? -1 : 1); at >= 0 && at < n;
       at += backwards ? -1 : 1) {
    if (board.onBoard(at) && BlockOnMouseDrag::pictureOf(at)) {
      select(at);
      return true;
    }
  }
  select(-1);
  return false;
}

bool KeyboardPlay::boardKeys() const {
  gx::GameObject* game = gx::GameObject::Find(objects::kGamePanel);
  if (game && game->transform().localPosition().x != 0) return false;
  return !active("panelWin") && !boardCovered();
}

void KeyboardPlay::OnEnable() {
  FocusWalk::setLead(this,
                     {[this] { return boardKeys(); }, [this](bool backwards) { return cycle(backwards); }});
}

void KeyboardPlay::arrow(int cells, bool alongX) {
  BlockOnMouseDrag* pic = BlockOnMouseDrag::pictureOf(selected_);
  if (!pic) {
    // The first arrow with nothing chosen chooses the key block, so the press is not spent unseen.
    cycle(false);
    return;
  }
  if (pic->horizontal() != alongX) {
    // Across the block's axis: it shakes as a refused move does.
    pic->step(0);
    return;
  }
  if (pic->sliding()) {
    pending_ = cells;
    pendingAlongX_ = alongX;
    return;
  }
  pic->step(cells);
}

void KeyboardPlay::Update() {
  const Board& board = Board::current();
  if (board.generation() != generation_) {
    // A new board: its pictures are new, nothing is chosen yet.
    generation_ = board.generation();
    selected_ = -1;
    pending_ = 0;
  }
  if (board.held() >= 0 && board.held() != selected_) select(board.held());
  if (BlockOnMouseDrag* pic = BlockOnMouseDrag::pictureOf(selected_); pic && !pic->selected()) pic->showSelected(true);

  // Beside the menus the panel waits off screen, and the keys belong to the menu.
  if (gx::GameObject* game = gx::GameObject::Find(objects::kGamePanel); game && game->transform().localPosition().x != 0)
    return;
  GameData& gd = GameData::getInstance();
  const bool ctrl = Input::GetKey(KeyCode::Control);
  const bool shift = Input::GetKey(KeyCode::Shift);
  const bool alt = Input::GetKey(KeyCode::Alt);
  if (active("panelWin")) {
    // A button the keys walked to answers Enter itself.
    if (Input::GetKeyDown(KeyCode::Return) && !alt && !FocusWalk::focused()) press("btnNext");
    return;
  }
  if (boardCovered()) return;

  if (pending_ != 0) {
    BlockOnMouseDrag* pic = BlockOnMouseDrag::pictureOf(selected_);
    if (!pic) pending_ = 0;
    else if (!pic->sliding()) {
      int cells = pending_;
      pending_ = 0;
      arrow(cells, pendingAlongX_);
    }
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow)) arrow(-1, true);
  if (Input::GetKeyDown(KeyCode::RightArrow)) arrow(1, true);
  if (Input::GetKeyDown(KeyCode::UpArrow)) arrow(1, false);
  if (Input::GetKeyDown(KeyCode::DownArrow)) arrow(-1, false);

  MovePanel* panel = GetComponent<MovePanel>();
  if (ctrl && panel) {
    if (Input::GetKeyDown(KeyCode::Z)) shift ? panel->redo() : panel->undo();
    if (Input::GetKeyDown(KeyCode::Y)) panel->redo();
    return;
  }
  if (alt || gd.isLock) return;
  if (Input::GetKeyDown(KeyCode::R))
    if (auto* main = dynamic_cast<MainScript*>(gd.main.get())) main->OnRetryClick();
  // The hint key follows its button, which the panel turns off when no hint can help.
  if (Input::GetKeyDown(KeyCode::H) && interactable(objects::kHintButton))
    if (gx::GameObject* tip = gx::GameObject::Find(objects::kTipPanel))
      if (auto* panel = tip->GetComponent<TipPanel>()) panel->showTipPanel();
}

}  // namespace gravenix
