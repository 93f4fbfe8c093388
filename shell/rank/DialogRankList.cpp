// Rows are rebuilt on every opening, so the player's place follows the progress made since.
#include "shell/rank/DialogRankList.h"
#include "shell/ui/BackKey.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiLayout.h"
#include "shell/language/WordId.h"
#include "shell/rank/DialogRankList_Item.h"
#include "shell/settings/StoredInt.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

GX_REGISTER(DialogRankList) {
  t.field("content", &DialogRankList::content)
      .field("grid", &DialogRankList::grid)
      .field("itemPrelab", &DialogRankList::itemPrelab)
      .field("yourRankTxt", &DialogRankList::yourRankTxt)
      .field("rankList", &DialogRankList::rankList)
      .field("playerIcon", &DialogRankList::playerIcon)
      .field("totalRow", &DialogRankList::totalRow);
  t.method("onClose", &DialogRankList::onClose);
  t.method("Show",
           [](DialogRankList&, const std::string& a) { DialogRankList::Show(a.empty() ? -1 : std::atoi(a.c_str())); });
}

gx::GameObject* DialogRankList::Show(int index) {
  gx::GameObject* root = UIControl::root();
  if (!root) return nullptr;
  gx::GameObject* dialog = nullptr;
  for (auto& c : root->children())
    if (c->name() == dialogName && !c->isPendingDestroy()) dialog = c.get();
  if (!dialog) {
    auto t = gx::Resources::loadTemplate(templatePath);
    if (!t) return nullptr;
    dialog = gx::Instantiate(*t, root);
    if (!dialog) return nullptr;
    dialog->transform().setLocalPosition({0, 0, 0});
    dialog->setName(dialogName);
  } else {
    dialog->SetActive(true);
    if (auto* d = dialog->GetComponent<DialogRankList>()) d->cancelClose();
  }
  if (index >= 0) dialog->setSiblingIndex(std::min(index + 1, root->childCount() - 1));
  return dialog;
}

int DialogRankList::rankOf(const std::vector<RankList::RankPlayer>& list, int level) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].value <= level) return static_cast<int>(i);
  return static_cast<int>(list.size());
}

std::vector<DialogRankList::Row> DialogRankList::rows(const std::vector<RankList::RankPlayer>& list, int level,
                                                      int rank, int totalRow,
                                                      std::shared_ptr<const gx::Sprite> playerIcon) {
  // Each row shows its place in the whole list, so the player's row reads rank + 1 like the header,
  // whichever part of the list the window shows. Entries of the player's value come after the player.
  std::vector<Row> out;
  int n = static_cast<int>(list.size());
  rank = std::clamp(rank, 0, n);
  int budget = std::max(1, totalRow);
  int start = std::max(0, rank - rowsAbove);
  for (int i = start; i < rank && static_cast<int>(out.size()) < budget - 1; ++i) out.push_back({i, list[i]});
  out.push_back({rank, RankList::RankPlayer(std::move(playerIcon), DialogRankList_Item::playerName, level)});
  for (int i = rank; i < n && static_cast<int>(out.size()) < budget; ++i) out.push_back({i + 1, list[i]});
  return out;
}

void DialogRankList::Start() {
  if (auto* g = GetComponent<gx::CanvasGroup>()) {
    g->groupAlpha = 0;
    fade_ = gx::DOFade(g, 1, 0.3f).SetUpdate(true);
  }
}

void DialogRankList::OnEnable() {
  BackKey::push(this, &DialogRankList::onClose);
  int passed = levelsPassed ? levelsPassed() : StoredInt::read("levelPassed0", 0, 0, std::numeric_limits<int>::max() - 1);
  level = passed + 1;
  RankList* list = rankList.get();
  rank = list ? rankOf(list->listPlayer, level) : 0;
  gx::Log::info("Debug rank " + std::to_string(rank));
  init();
}

void DialogRankList::init() {
  RankList* list = rankList.get();
  static const std::vector<RankList::RankPlayer> kNone;
  const auto& entries = list ? list->listPlayer : kNone;
  if (gx::Text* t = yourRankTxt.get())
    t->setText(gx::Localize::format("YourRank", {std::to_string(rank + 1), std::to_string(level)}));
  gx::GameObject* parent = grid.get();
  if (!parent || !itemPrelab) {
    gx::Log::warning("DialogRankList on '" + name() + "': no grid or row template; the list stays empty");
    return;
  }
  for (auto& c : parent->children()) gx::Destroy(c.get());
  gx::Ref<gx::GameObject> playerRow;
  for (const Row& r : rows(entries, level, rank, totalRow, playerIcon)) {
    gx::GameObject* row = gx::Instantiate(*itemPrelab, parent);
    if (!row) continue;
    if (auto* item = row->GetComponent<DialogRankList_Item>()) item->setup(r.number, r.player);
    if (r.number == rank && r.player.name == DialogRankList_Item::playerName && !playerRow) playerRow = row;
  }
  StopAllCoroutines();
  StartCoroutine(snapLater(playerRow));
}

gx::Routine DialogRankList::snapLater(gx::Ref<gx::GameObject> row) {
  co_await gx::WaitForSecondsRealtime{0.1f};
  if (gx::GameObject* r = row.get()) SnapTo(r->GetComponent<gx::RectTransform>());
}

void DialogRankList::SnapTo(gx::RectTransform* target) {
  gx::RectTransform* c = content.get();
  if (!c || !target) return;
  gx::UiLayout::run();
  c->setAnchoredPosition({0, -target->anchoredPosition().y});
}

void DialogRankList::cancelClose() {
  if (!closing_) return;
  closing_ = false;
  BackKey::push(this, &DialogRankList::onClose);

  fade_.Kill();
  if (auto* g = GetComponent<gx::CanvasGroup>()) fade_ = gx::DOFade(g, 1, 0.3f).SetUpdate(true);
}

void DialogRankList::onClose() {
  if (closing_) return;
  closing_ = true;
  BackKey::pop(this);
  auto* g = GetComponent<gx::CanvasGroup>();
  if (!g) {
    gx::Destroy(gameObject());
    return;
  }
  gx::Ref<gx::GameObject> self(gameObject());
  fade_.Kill();
  fade_ = gx::DOFade(g, 0, 0.3f).SetUpdate(true).OnComplete([self] {
    if (gx::GameObject* go = self.get()) gx::Destroy(go);
  });
}

}  // namespace gravenix
