// Hint flow: the panel slides in, a yes spends one stored hint and removes a blocking block.
#include "game/play/TipPanel.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/tween/ArgTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/board/GravenixData.h"
#include "game/common/ObjectNames.h"
#include "game/play/MainScript.h"
#include "game/progress/GameData.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/GameManager.h"
#include "game/text/Localization.h"
#include "shell/anim/DecorHold.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

GX_REGISTER(TipPanel) {
  t.field("canTick", &TipPanel::canTick)
      .field("bg", &TipPanel::bg)
      .field("isShowed", &TipPanel::isShowed)
      .field("canShow", &TipPanel::canShow)
      .field("startX", &TipPanel::startX);
  t.method("showTipPanel", &TipPanel::showTipPanel)
      .method("yesHandler", &TipPanel::yesHandler)
      .method("noHandler", &TipPanel::noHandler)
      .method("buyNow", &TipPanel::buyNow)
      .method("showOrHideTipPanel", &TipPanel::showOrHideTipPanel)
      .method("showTip", &TipPanel::showTip);
}

namespace {
void setLabel(gx::GameObject* g, const std::string& text) {
  if (!g) return;
  if (auto* t = g->GetComponentInChildren<gx::Text>(true)) t->text = text;
}

void setInteractable(const char* name, bool on) {
  if (gx::GameObject* g = gx::GameObject::Find(name))
    if (auto* b = g->GetComponent<gx::Button>()) b->interactable = on;
}

void refreshController() {
  if (gx::Component* c = GameData::getInstance().main.get())
    if (auto* m = dynamic_cast<MainScript*>(c)) m->refreshView();
}
}  // namespace

void TipPanel::Start() {
  if (!bg) bg = gameObject()->findChild(objects::kHintSlide);
}

void TipPanel::OnEnable() {
  if (gx::GameObject* l = gameObject()->findChild(objects::kHintStockLabel))
    lb_notip = l->GetComponentInChildren<gx::Text>(true);
  canTick = true;
  setLabel(gx::GameObject::Find(objects::kHintTitle), Localization::Get("askTip"));
  setLabel(gx::GameObject::Find(objects::kYesButton), Localization::Get("btnyes"));
  setLabel(gx::GameObject::Find(objects::kNoButton), Localization::Get("btnno"));
}

void TipPanel::Update() {
  if (n < 20) {
    ++n;
    return;
  }
  n = 0;
  if (!canTick) return;
  if (gx::Text* t = lb_notip.get()) {
    int left = GameData::getInstance().tipRemain;
    // The text table trims its values, so the gap before the count is put back here.
    std::string prefix = Localization::Get("tipRemain");
    if (!prefix.empty() && prefix.back() != ' ') prefix += ' ';
    t->text = left <= 0 ? Localization::Get("buyTip") : prefix + std::to_string(left);
  }
}

namespace {
// A hint takes a block other than the key; with only the key left there is nothing for one to do.
bool onlyKeyLeft() {
  const Board& board = Board::current();
  if (!board.loaded()) return false;
  for (int i = 0; i < board.blockCount(); ++i)
    if (board.onBoard(i) && board.kind(i) != BlockKind::Key) return false;
  return true;
}
}  // namespace

void TipPanel::showTipPanel() {
  GameManager::getInstance().playSfx("click");
  if (GameData::getInstance().isLock) return;
  if (onlyKeyLeft()) {
    Toast::show(gx::Localize::text("OnlyKeyBlockLeft"));
    return;
  }
  showOrHideTipPanel();
}

void TipPanel::showOrHideTipPanel() {
  if (!canShow) return;
  // Data can call this past the hint button's check: never open over a lock another screen holds (a won
  // level sliding off, a level sliding in, the obtain-hints panel), or closing would release it.
  if (!isShowed && GameData::getInstance().isLock) return;
  gameObject()->SetActive(true);
  gx::GameObject* b = bg.get();
  if (!b) b = (bg = gameObject()->findChild(objects::kHintSlide)).get();
  if (!b) return;
  gx::Ref<TipPanel> self(this);
  if (isShowed) {
    canShow = false;
    DecorHold::release(*this);
    gx::ArgTween::MoveTo(b, gx::ArgTween::Hash("islocal", false, "x", startX, "delay", 0.f, "easetype", "linear",
                                               "time", 0.2f, "OnComplete", [self] {
                                                 if (self) self->OnHideCompleted();
                                               }));
  } else {
    gx::ArgTween::MoveTo(b, gx::ArgTween::Hash("islocal", false, "x", 0.f, "delay", 0.f, "easetype", "linear", "time",
                                               0.2f, "OnComplete", [self] {
                                                 if (self) self->OnShowCompleted();
                                               }));
    startX = b->transform().position().x;
    canShow = false;
    // While the panel is up nothing under it answers a press.
    if (gx::GameObject* shield = gameObject()->findChild(objects::kHintShield)) shield->SetActive(true);
    GameData::getInstance().isLock = true;
    ownsLock_ = true;
    DecorHold::hold(*this);
    pushBackKey();
    checkUI();
  }
}

void TipPanel::pushBackKey() {
  gx::Ref<TipPanel> self(this);
  BackKey::push(this, [self] {
    TipPanel* tip = self.get();
    if (!tip) return;
    // Mid-slide the press is spent on nothing: the slide already ends where it is going.
    if (tip->isShowed && tip->canShow)
      tip->noHandler();
    else
      tip->pushBackKey();
  });
}

void TipPanel::OnShowCompleted() {
  isShowed = true;
  canShow = true;
}

void TipPanel::OnHideCompleted() {
  BackKey::pop(this);
  isShowed = false;
  canShow = true;
  if (gx::GameObject* shield = gameObject()->findChild(objects::kHintShield)) shield->SetActive(false);
  GameData& gd = GameData::getInstance();
  gd.isLock = false;  // the panel only ever opens over an unlocked board, so this lock is its own
  ownsLock_ = false;
  setInteractable(objects::kRetryButton, true);
  if (isOpenStore) {
    if (auto* m = dynamic_cast<MainScript*>(gd.main.get()))
      if (gx::GameObject* p = m->panelBuyCoinC.get()) p->SetActive(true);
    gd.isLock = true;
    isOpenStore = false;
  }
}

void TipPanel::yesHandler() {
  // isShowed stays set through the hide slide, so a second quick press would spend a second hint.
  if (!isShowed || !canShow) return;
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
  if (GameData::getInstance().tipRemain > 0) {
    showTip();
  } else {
    Toast::show(gx::Localize::text("NoHintsLeft"));
    isOpenStore = true;
  }
}

void TipPanel::buyNow() {
  if (!isShowed || !canShow) return;
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
  isOpenStore = true;
}

void TipPanel::noHandler() {
  GameManager::getInstance().playSfx("click");
  showOrHideTipPanel();
}

void TipPanel::showTip() {
  GameData& gd = GameData::getInstance();
  // A board locked by someone else is a won level leaving or a level arriving: no hint is spent on it.
  if (gd.isLock && !ownsLock_) return;
  if (gd.tipRemain > 0) {
    gd.tipRemain -= 1;
    GameManager::setTipRemain(gd.tipRemain);
    refreshController();
  }
  // The label keeps counting while hints remain; stopping it would leave the count it showed before.
  canTick = true;
  gx::GameObject* grid = gx::GameObject::Find(objects::kContainer);
  if (!grid) return;
  // The first block of the level, other than the key, that is still on the board.
  gx::GameObject* block = nullptr;
  BlockOnMouseDrag* drag = nullptr;
  for (auto& child : grid->children()) {
    if (child->isPendingDestroy()) continue;
    auto* d = child->GetComponent<BlockOnMouseDrag>();
    if (!d || kindOfDigit(d->type) == BlockKind::Key) continue;
    block = child.get();
    drag = d;
    break;
  }
  if (!block) return;
  if (grid->childCount() == 3 && gd.tipRemain > 0) setInteractable(objects::kHintButton, false);
  gx::Destroy(block);
  Board& board = Board::current();
  // Removing the block also ends the undo history: the moves before it may have needed its cells.
  board.remove(drag->block);
  GravenixData::getInstance().show(board);
  // A hinted board is not kept: coming back starts the level afresh, as a retry does.
  SavedPlay::keep(board);
}

void TipPanel::checkUI() {
  if (gx::GameObject* b = bg.get()) {
    if (gx::GameObject* y = b->findChild(objects::kYesButton)) btnYes = y->GetComponent<gx::Button>();
    if (gx::GameObject* no = b->findChild(objects::kNoButton)) btnNo = no->GetComponent<gx::Button>();
  }
}

}  // namespace gravenix
