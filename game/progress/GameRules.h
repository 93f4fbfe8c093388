// The rules a designer tunes (hint stock, reward, ad pacing, stars, rate-sheet policy), read once from config/rules.json.
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace gravenix {

struct GameRules {
  static constexpr const char* kPath = "config/rules.json";

  // The defaults are the game as shipped; config/rules.json repeats them where a designer sees them.
  int startHints = 3;
  int rewardHints = 2;
  int interstitialFromWin = 6;
  int interstitialCoolDown = 30;  // seconds, counted down by the music object
  int twoStarsOverParPercent = 50;
  int twoStarsOverParAtLeast = 2;
  int reviewAfterWins = 5;
  int reviewMostPerYear = 3;

  // The rules of this run, read on first use. A missing file, or a key missing, mistyped or out of its
  // range, is logged and that rule keeps its default.
  static const GameRules& get();
  static GameRules read(const gx::Json& config, const std::string& source);
  static GameRules load(const std::string& resourcePath = kPath);
  // The next get() reads the file again (tests that change the rules between runs).
  static void resetForTests();
  // Replaces the rules of this run until resetForTests (tests of what a rule changes).
  static void setForTests(const GameRules& rules);
};

}  // namespace gravenix
