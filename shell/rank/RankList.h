// The offline rank list's data: fictitious players by value, and the name material they are made from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class RankList : public gx::Component {
 public:
  struct RankPlayer {
    std::shared_ptr<const gx::Sprite> fag;
    std::string name;
    int value = 0;
    RankPlayer() = default;
    RankPlayer(std::shared_ptr<const gx::Sprite> flag, std::string n, int v)
        : fag(std::move(flag)), name(std::move(n)), value(v) {}
  };
  // One nationality: its flag and its names; a last-name list may be empty.
  struct PlayerElement {
    std::shared_ptr<const gx::Sprite> fag;
    std::vector<std::string> listFristName, listLastName;
    std::vector<std::string> listFristNameF, listLastNameF;
  };

  // Ordered by value, highest first.
  std::vector<RankPlayer> listPlayer;
  std::vector<PlayerElement> list_Element;

  // A fictitious entry of value point: a random nationality, gender, first and (if any) last name.
  RankPlayer getRandom(int point) const;
  // Highest value first: negative when p1 goes before p2.
  static int SortByValue(const RankPlayer& p1, const RankPlayer& p2);

  // A list out of order would put the player in the wrong place; it is logged and ordered.
  void Awake() override;
};

}  // namespace gravenix
