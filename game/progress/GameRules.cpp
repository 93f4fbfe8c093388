// Reading the designer's rules once, each checked against its range before it replaces the default.
#include "game/progress/GameRules.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/core/Resources.h"

namespace gravenix {

namespace {

struct Rule {
  const char* key;
  int GameRules::*field;
  int least;
  int most;
};

// The ranges keep a typing slip from giving a player a thousand hints or an ad after every win.
constexpr Rule kRules[] = {
    {"startHints", &GameRules::startHints, 0, 99},
    {"rewardHints", &GameRules::rewardHints, 1, 20},
    {"interstitialFromWin", &GameRules::interstitialFromWin, 1, 1000},
    {"interstitialCoolDown", &GameRules::interstitialCoolDown, 0, 3600},
    {"twoStarsOverParPercent", &GameRules::twoStarsOverParPercent, 0, 1000},
    {"twoStarsOverParAtLeast", &GameRules::twoStarsOverParAtLeast, 0, 100},
    {"reviewAfterWins", &GameRules::reviewAfterWins, 1, 1000},
    {"reviewMostPerYear", &GameRules::reviewMostPerYear, 0, 12},
};

std::optional<GameRules>& current() {
  static std::optional<GameRules> rules;
  return rules;
}

}  // namespace

GameRules GameRules::read(const gx::Json& config, const std::string& source) {
  GameRules rules;
  if (!config.is_object()) {
    gx::Log::warning("Game rules: '" + source + "' is not an object; every rule keeps its default");
    return rules;
  }
  for (const Rule& r : kRules) {
    const std::string def = std::to_string(rules.*r.field);
    auto it = config.find(r.key);
    if (it == config.end()) {
      gx::Log::warning("Game rules: no \"" + std::string(r.key) + "\" in '" + source + "'; " + def + " is used");
      continue;
    }
    std::optional<int> v = it->is_number() ? gx::wholeNumber<int>(*it) : std::nullopt;
    if (!v || (it->is_number_float() && static_cast<double>(*v) != it->get<double>()) || *v < r.least ||
        *v > r.most) {
      gx::Log::warning("Game rules: \"" + std::string(r.key) + "\" in '" + source + "' is " + it->dump() +
                       ", not a whole number from " + std::to_string(r.least) + " to " + std::to_string(r.most) +
                       "; " + def + " is used");
      continue;
    }
    rules.*r.field = *v;
  }
  return rules;
}

GameRules GameRules::load(const std::string& resourcePath) {
  auto res = gx::Resources::loadText(resourcePath);
  auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
  if (!cfg) {
    gx::Log::warning("Game rules: '" + resourcePath + "' is missing or not JSON; every rule keeps its default");
    return {};
  }
  return read(*cfg, resourcePath);
}

const GameRules& GameRules::get() {
  auto& rules = current();
  if (!rules) rules = load();
  return *rules;
}

void GameRules::resetForTests() { current().reset(); }

void GameRules::setForTests(const GameRules& rules) { current() = rules; }

}  // namespace gravenix
