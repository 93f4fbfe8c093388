// The player's row pulses on real time so it is found at a glance, also over a paused game.
#include "shell/rank/DialogRankList_Item.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"
#include "shell/language/WordId.h"

namespace gravenix {

GX_REGISTER(DialogRankList_Item) {
  t.field("numberTxt", &DialogRankList_Item::numberTxt)
      .field("nameTxt", &DialogRankList_Item::nameTxt)
      .field("valueTxt", &DialogRankList_Item::valueTxt)
      .field("icon", &DialogRankList_Item::icon)
      .field("panel", &DialogRankList_Item::panel)
      .field("player1", &DialogRankList_Item::player1)
      .field("player2", &DialogRankList_Item::player2)
      .field("player3", &DialogRankList_Item::player3)
      .field("playerColor", &DialogRankList_Item::playerColor);
}

void DialogRankList_Item::setup(int number, const RankList::RankPlayer& player) {
  if (gx::Image* i = icon.get()) i->sprite = player.fag;
  // The player's own row keeps its name "You" and shows it in the player's language.
  if (gx::Text* t = nameTxt.get()) t->setText(player.name == playerName ? word(playerName) : player.name);
  if (gx::Text* t = valueTxt.get()) t->setText(player.value < 0 ? "0" : std::to_string(player.value));
  if (gx::Text* t = numberTxt.get()) t->setText(std::to_string(number + 1) + ".");
  gx::Image* bg = panel.get();
  if (bg && number == 0) bg->tint = player1;
  if (bg && number == 1) bg->tint = player2;
  if (bg && number == 2) bg->tint = player3;
  if (player.name == playerName) {
    gx::DOScale(transform(), gx::Vec3{1.1f, 1.1f, 1.1f}, 1)
        .SetLoops(-1, gx::LoopType::Yoyo)
        .SetEase(gx::Ease::InBounce)
        .SetUpdate(true);
    if (bg && number > 2) bg->tint = playerColor;
  }
}

}  // namespace gravenix
