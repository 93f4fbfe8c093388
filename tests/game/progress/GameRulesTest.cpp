// The designer's rules file: every rule read from it, a bad value logged and replaced by its default, and
// each rule reaching what it tunes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/review/LocalReviewService.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/GameRules.h"

using namespace gravenix;

namespace {
class GameRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    GameRules::resetForTests();
    gx::LocalReviewService::instance().resetForTests();
    gx::Log::take();
  }
  void TearDown() override {
    GameRules::resetForTests();
    GameManager::resetForTests();
    gx::LocalReviewService::instance().resetForTests();
  }
};

gx::Json shipped() {
  return gx::Json{{"startHints", 3},  {"rewardHints", 2},           {"interstitialFromWin", 6},
                  {"interstitialCoolDown", 30}, {"twoStarsOverParPercent", 50}, {"twoStarsOverParAtLeast", 2},
                  {"reviewAfterWins", 5},       {"reviewMostPerYear", 3}};
}
}  // namespace

TEST_F(GameRulesTest, TheShippedFileGivesEveryRuleWithoutAWarning) {
  GameRules r = GameRules::load();
  EXPECT_FALSE(gx::Log::contains("Game rules")) << "the shipped file should name every rule in range";
  const GameRules defaults;
  EXPECT_EQ(r.startHints, defaults.startHints);
  EXPECT_EQ(r.rewardHints, defaults.rewardHints);
  EXPECT_EQ(r.interstitialFromWin, defaults.interstitialFromWin);
  EXPECT_EQ(r.interstitialCoolDown, defaults.interstitialCoolDown);
  EXPECT_EQ(r.twoStarsOverParPercent, defaults.twoStarsOverParPercent);
  EXPECT_EQ(r.twoStarsOverParAtLeast, defaults.twoStarsOverParAtLeast);
  EXPECT_EQ(r.reviewAfterWins, defaults.reviewAfterWins);
  EXPECT_EQ(r.reviewMostPerYear, defaults.reviewMostPerYear);
}

TEST_F(GameRulesTest, AValueOutOfRangeOrMistypedIsLoggedAndReadsAsItsDefault) {
  struct Case {
    const char* name;
    gx::Json value;
    int expected;  // startHints after reading
    bool warned;
  };
  const Case cases[] = {
      {"in range", 7, 7, false},       {"least", 0, 0, false},       {"most", 99, 99, false},
      {"a whole float", 4.0, 4, false}, {"negative", -1, 3, true},    {"too many", 100, 3, true},
      {"a fraction", 2.5, 3, true},     {"text", "5", 3, true},       {"null", nullptr, 3, true},
      {"huge", 1e300, 3, true},         {"not a number", gx::Json::array({4}), 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Json cfg = shipped();
    cfg["startHints"] = c.value;
    gx::Log::take();
    GameRules r = GameRules::read(cfg, "rules.json");
    EXPECT_EQ(r.startHints, c.expected);
    EXPECT_EQ(gx::Log::contains("\"startHints\" in 'rules.json' is"), c.warned);
    // The other rules are untouched by one bad value.
    EXPECT_EQ(r.rewardHints, 2);
  }
}

TEST_F(GameRulesTest, AMissingKeyOrFileKeepsTheDefaultsAndSaysSo) {
  gx::Json cfg = shipped();
  cfg.erase("rewardHints");
  GameRules r = GameRules::read(cfg, "rules.json");
  EXPECT_EQ(r.rewardHints, 2);
  EXPECT_TRUE(gx::Log::contains("no \"rewardHints\""));

  gx::Log::take();
  r = GameRules::load("config/no-such-rules.json");
  EXPECT_EQ(r.startHints, 3);
  EXPECT_TRUE(gx::Log::contains("no-such-rules.json"));

  gx::Log::take();
  r = GameRules::read(gx::Json::array({1, 2}), "rules.json");
  EXPECT_EQ(r.reviewAfterWins, 5);
  EXPECT_TRUE(gx::Log::contains("not an object"));
}

TEST_F(GameRulesTest, EachRuleReachesWhatItTunes) {
  GameRules rules;
  rules.startHints = 9;
  rules.rewardHints = 4;
  rules.twoStarsOverParPercent = 100;
  rules.twoStarsOverParAtLeast = 0;
  rules.reviewAfterWins = 1;
  GameRules::setForTests(rules);

  GameManager::getInstance().init();
  EXPECT_EQ(GameData::getInstance().tipRemain, 9) << "a new player starts with the rules' stock";
  GameManager::getInstance().makeReward();
  EXPECT_EQ(GameData::getInstance().tipRemain, 13) << "a rewarded ad gives the rules' reward";

  // Par 4 with a slack of the whole par: up to 8 moves earn two stars, 9 one.
  EXPECT_EQ(BestResult::starsFor(8, 4), 2);
  EXPECT_EQ(BestResult::starsFor(9, 4), 1);

  // One win is enough for the rate sheet once the game has been used on an earlier day.
  auto& review = gx::LocalReviewService::instance();
  review.setToday(20000);
  gx::PlayerPrefs::SetInt(gx::LocalReviewService::kFirstDayKey, 19990);
  gx::PlayerPrefs::SetInt(gx::LocalReviewService::kFlowsKey, 1);
  EXPECT_TRUE(review.quotaAllows());
  gx::PlayerPrefs::SetInt(gx::LocalReviewService::kFlowsKey, 0);
  EXPECT_FALSE(review.quotaAllows());
}
