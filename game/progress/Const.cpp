// Reading the configured leaderboard id once, with the registered id as the fallback.
#include "game/progress/Const.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace gravenix {

const std::string& Const::LEADER_BOARD_ID() {
  static const std::string id = loadLeaderboardId();
  return id;
}

std::string Const::loadLeaderboardId(const std::string& resourcePath) {
  auto res = gx::Resources::loadText(resourcePath);
  auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
  if (cfg && cfg->is_object())
    if (auto it = cfg->find("leaderboardId"); it != cfg->end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  gx::Log::warning("Game services: no \"leaderboardId\" in '" + resourcePath + "'; " + DEFAULT_LEADER_BOARD_ID +
                   " is used");
  return DEFAULT_LEADER_BOARD_ID;
}

}  // namespace gravenix
