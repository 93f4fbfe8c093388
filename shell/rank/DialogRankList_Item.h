// One row of the rank list: position number, flag, name and value, coloured for the top three and the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/rank/RankList.h"

namespace gravenix {

class DialogRankList_Item : public gx::Component {
 public:
  static constexpr const char* playerName = "You";

  gx::Ref<gx::Text> numberTxt, nameTxt, valueTxt;
  gx::Ref<gx::Image> icon, panel;
  gx::Color player1{1.f, 0.85f, 0.35f, 1}, player2{0.82f, 0.86f, 0.92f, 1}, player3{0.93f, 0.7f, 0.5f, 1};
  gx::Color playerColor{0.55f, 0.85f, 0.65f, 1};

  // number: the row's position counted from 0.
  void setup(int number, const RankList::RankPlayer& player);
};

}  // namespace gravenix
