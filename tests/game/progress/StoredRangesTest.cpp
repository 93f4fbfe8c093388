// Every stored number the game reads, at the edges of its range and beyond: outside it is logged and read as the default.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "shell/promo/MainMenuAds.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
class StoredRangesTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { fresh(); }
  static void fresh() {
    gx::Engine::reset();
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    CommonLib_ToastandDialog::resetForTests();
    gx::Log::take();
  }
  static GameData& loaded() {
    GameManager::getInstance().init();
    return GameData::getInstance();
  }
};
}  // namespace

TEST_F(StoredRangesTest, EveryKeyReadsOutOfRangeValuesAsItsDefault) {
  // Each key with the value the game acts on after reading it the way the game does.
  struct Row {
    std::string key;
    int lo, hi, absent;
    std::function<int()> read;
  };
  const Row rows[] = {
      {"gravenix_1_4", 0, 1, 0, [] { return loaded().levelStates[1][4]; }},
      {"levelPassed0", 0, 250, 0, [] { return loaded().levelPass[0]; }},
      {"levelPassed3", 0, 50, 0, [] { return loaded().levelPass[3]; }},
      {"tipRemain", 0, GameManager::kMaxTipRemain, 3, [] { return loaded().tipRemain; }},
      {"sound", 0, 1, 0, [] { return loaded().isSoundOn; }},
      {"sfx", 0, 1, 0, [] { return loaded().isSfxOn; }},
      {"MusicBG", 0, 1, 1,
       [] {
         CommonLib_ToastandDialog::LoadSetting();
         return CommonLib_ToastandDialog::setting_MusicBG ? 1 : 0;
       }},
      {"SoundEffect", 0, 1, 1,
       [] {
         CommonLib_ToastandDialog::LoadSetting();
         return CommonLib_ToastandDialog::setting_SoundEffect ? 1 : 0;
       }},
      {"friststartads", 0, 1, 0,
       [] {
         // The first start (a stored 0) fills every slot with a bonus.
         auto* menu = gx::GameObject::create("menu")->AddComponent<MainMenuAds>();
         menu->listBous.push_back({"Coins", nullptr, 5, 10});
         menu->Start();
         return menu->isFullBonus ? 0 : 1;
       }},
      {"stars_2_7", 0, 3, 0, [] { return BestResult::stars(2, 7); }},
      {"best_2_7", 0, BestResult::kMaxMoves, 0, [] { return BestResult::bestMoves(2, 7); }},
  };
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  for (const Row& r : rows) {
    for (int v : {r.lo, r.hi, r.lo - 1, r.hi + 1, kMin, kMax}) {
      SCOPED_TRACE(r.key + " = " + std::to_string(v));
      fresh();
      PlayerPrefs::SetInt(r.key, v);
      const bool inside = v >= r.lo && v <= r.hi;
      EXPECT_EQ(r.read(), inside ? v : r.absent);
      const std::string line = "Stored " + r.key + " = " + std::to_string(v) + " is outside " +
                               std::to_string(r.lo) + " to " + std::to_string(r.hi) + "; read as " +
                               std::to_string(r.absent);
      EXPECT_EQ(gx::Log::contains(line), !inside);
    }
  }
}

// The hint badge shows the stock as it was read: a damaged stock is the three hints of a first start.
TEST_F(StoredRangesTest, ARewardNeverStoresAStockTheNextStartWouldRefuse) {
  PlayerPrefs::SetInt("tipRemain", GameManager::kMaxTipRemain - 1);
  GameManager::getInstance().makeReward();
  EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), GameManager::kMaxTipRemain);
  fresh();
  PlayerPrefs::SetInt("tipRemain", GameManager::kMaxTipRemain);
  EXPECT_EQ(loaded().tipRemain, GameManager::kMaxTipRemain);
  EXPECT_FALSE(gx::Log::contains("is outside"));
}
