// The rank list as the game opens it: the kit's dialog, answered from the game record.
#include "game/menu/RankListOpener.h"

#include "game/progress/GameData.h"
#include "shell/rank/DialogRankList.h"

namespace gravenix {

void openRankList(int index) {
  // The record is what the screens show; the stored counter could lag a win that is being stored.
  DialogRankList::levelsPassed = [] { return GameData::getInstance().levelPass[0]; };
  DialogRankList::Show(index);
}

}  // namespace gravenix
