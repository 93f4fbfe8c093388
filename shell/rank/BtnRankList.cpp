// Scenes bind their ranking buttons here instead of each screen keeping its own handler.
#include "shell/rank/BtnRankList.h"

#include "engine/core/TypeRegistry.h"
#include "shell/rank/DialogRankList.h"

namespace gravenix {

GX_REGISTER(BtnRankList) {
  t.field("index", &BtnRankList::index);
  t.method("ShowRankList", &BtnRankList::ShowRankList);
}

void BtnRankList::ShowRankList() { DialogRankList::Show(index); }

}  // namespace gravenix
