// The offline rank list dialog: the player among the template's fictitious players, scrolled to the player.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/rank/RankList.h"

namespace gravenix {

class DialogRankList : public gx::Component {
 public:
  static constexpr const char* dialogName = "DialogRankList";
  static constexpr const char* templatePath = "Pelmora/DialogRankList";
  // How many entries above the player the list shows at most.
  static constexpr int rowsAbove = 20;

  // The levels the player has passed in the first difficulty. The kit reads the stored counter
  // "levelPassed0", which the game writes the moment it changes; a game may answer from its record.
  static inline std::function<int()> levelsPassed;

  gx::Ref<gx::RectTransform> content;
  gx::Ref<gx::GameObject> grid;
  std::shared_ptr<const gx::Prefab> itemPrelab;
  gx::Ref<gx::Text> yourRankTxt;
  gx::Ref<RankList> rankList;
  std::shared_ptr<const gx::Sprite> playerIcon;
  int totalRow = 50;
  int level = 0;
  int rank = -1;

  // Opens the rank list under the UI root, or shows the one already there. index >= 0 also puts it at
  // sibling position index + 1 (the main menu passes 0; the pause dialog and the win pop-up -1).
  static gx::GameObject* Show(int index);

  void Start() override;
  void OnEnable() override;
  void init();
  void SnapTo(gx::RectTransform* target);
  void onClose();
  // Opening the list while it fades out keeps it: the fade turns back.
  void cancelClose();

  // The rows' entries for a list, a player's value and a row budget, top to bottom, each with its
  // position number; the player's row is the one named "You" at position `rank`.
  struct Row {
    int number;
    RankList::RankPlayer player;
  };
  static int rankOf(const std::vector<RankList::RankPlayer>& list, int level);
  static std::vector<Row> rows(const std::vector<RankList::RankPlayer>& list, int level, int rank, int totalRow,
                               std::shared_ptr<const gx::Sprite> playerIcon);

 private:
  gx::Routine snapLater(gx::Ref<gx::GameObject> row);
  bool closing_ = false;
  gx::Tween fade_;
};

}  // namespace gravenix
