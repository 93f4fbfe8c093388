// Loading progress into the game record, the hint reward and every stored key with its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/text/Localization.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
struct FakeController : gx::Component {
  int refreshes = 0;
};
GX_REGISTER(FakeController) {
  t.method("refreshView", [](FakeController& c, const std::string&) { ++c.refreshes; });
}

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::registerType<FakeController>("FakeController");
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    gx::Log::take();
  }
  GameData& gd() { return GameData::getInstance(); }
};
}  // namespace

TEST_F(GameManagerTest, FirstRunOnEmptyStoreGivesStartValues) {
  GameManager::getInstance().init();
  ASSERT_EQ(gd().levelStates.size(), 5u);
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(gd().levelStates[d], std::vector<int>(GameData::totalLevel[d], 0)) << "difficulty " << d;
  }
  EXPECT_EQ(gd().levelStates[0].size(), 250u);
  EXPECT_EQ(gd().levelStates[4].size(), 50u);
  EXPECT_EQ(gd().levelPass, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(gd().bestScore, 0);
  EXPECT_EQ(gd().tipRemain, 3);
  EXPECT_EQ(gd().isSoundOn, 0);
  EXPECT_EQ(gd().isSfxOn, 0);
  auto lines = gx::Log::take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), gx::LogLine{gx::Log::Level::Info, "bestScore is:0"}), lines.end());
  EXPECT_TRUE(GameManager::inited);
}

// Values outside their ranges are StoredRangesTest's; here what is in range reaches the record.
TEST_F(GameManagerTest, StoredValuesLoadIntoTheRecordAndOnlySolvedFlagsCount) {
  PlayerPrefs::SetInt("gravenix_1_4", 1);
  PlayerPrefs::SetInt("gravenix_1_5", 2);  // out of range: unsolved, as a flag of 2 always was
  PlayerPrefs::SetInt("gravenix_4_49", 1);
  PlayerPrefs::SetInt("levelPassed1", 6);
  PlayerPrefs::SetInt("levelPassed3", -4);
  PlayerPrefs::SetInt("sound", 1);
  PlayerPrefs::SetInt("sfx", 1);
  GameManager::getInstance().init();
  EXPECT_EQ(gd().levelStates[1][4], 1);
  EXPECT_EQ(gd().levelStates[1][5], 0);
  EXPECT_EQ(gd().levelStates[4][49], 1);
  EXPECT_EQ(gd().bestScore, 2);
  EXPECT_EQ(gd().levelPass, (std::vector<int>{0, 6, 0, 0, 0}));
  EXPECT_EQ(gd().isSoundOn, 1);
  EXPECT_EQ(gd().isSfxOn, 1);
  EXPECT_TRUE(gx::Log::contains("bestScore is:2"));
}

TEST_F(GameManagerTest, SecondInitLeavesTheRecordAlone) {
  GameManager::getInstance().init();
  PlayerPrefs::SetInt("gravenix_0_0", 1);
  PlayerPrefs::SetInt("tipRemain", 9);
  GameManager::getInstance().init();
  EXPECT_EQ(gd().levelStates[0][0], 0);
  EXPECT_EQ(gd().bestScore, 0);
  EXPECT_EQ(gd().tipRemain, 3);
}

TEST_F(GameManagerTest, StoredZeroHintsStayZero) {
  PlayerPrefs::SetInt("tipRemain", 0);
  GameManager::getInstance().init();
  EXPECT_EQ(gd().tipRemain, 0);
}

TEST_F(GameManagerTest, RewardAddsTwoStoresAndRefreshesTheController) {
  PlayerPrefs::SetInt("tipRemain", 1);
  GameManager::getInstance().init();
  auto* ctl = gx::GameObject::create("main")->AddComponent<FakeController>();
  gd().main = ctl;
  GameManager::getInstance().makeReward();
  EXPECT_EQ(gd().tipRemain, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), 3);
  EXPECT_EQ(ctl->refreshes, 1);
}

// A stock edited on the device, or rewarded for years, must never wrap round to no hints at all; one
// beyond the largest stock is damaged and reads as the first start's three.
TEST_F(GameManagerTest, RewardAddsTwoUpToTheLargestStockAndNeverWraps) {
  constexpr int most = GameManager::kMaxTipRemain;
  const std::pair<int, int> rows[] = {
      {0, 2}, {most - 2, most}, {most - 1, most}, {most, most}, {std::numeric_limits<int>::max(), 5}};
  for (auto [before, after] : rows) {
    SCOPED_TRACE(before);
    SetUp();
    PlayerPrefs::SetInt("tipRemain", before);
    GameManager::getInstance().makeReward();
    EXPECT_EQ(gd().tipRemain, after);
    EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), after);
  }
}

TEST_F(GameManagerTest, RewardWithoutControllerOrAfterItsDestructionStillStores) {
  GameManager::getInstance().init();
  auto* go = gx::GameObject::create("main");
  gd().main = go->AddComponent<FakeController>();
  gx::DestroyImmediate(go);
  GameManager::getInstance().makeReward();
  EXPECT_EQ(gd().tipRemain, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), 5);
}

TEST_F(GameManagerTest, RewardBeforeLoadingAddsToTheStoredStock) {
  PlayerPrefs::SetInt("tipRemain", 5);
  GameManager::getInstance().makeReward();
  EXPECT_EQ(gd().tipRemain, 7);
  EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), 7);
}

TEST_F(GameManagerTest, MusicIsBoundWhenTheManagerIsMade) {
  auto* music = gx::GameObject::create("music");
  EXPECT_EQ(GameManager::getInstance().music.get(), music);
  GameManager::resetForTests();
  gx::DestroyImmediate(music);
  EXPECT_FALSE(GameManager::getInstance().music);
  GameManager::getInstance().init();  // still loads without the music object
  EXPECT_EQ(gd().tipRemain, 3);
}

TEST_F(GameManagerTest, InitSetsTheSceneTableToTheFirstLanguage) {
  gx::Resources::addText("test/gm/One", "levelTitle=first");
  gx::Resources::addText("test/gm/Two", "levelTitle=second");
  auto* loc = gx::GameObject::create("loc")->AddComponent<Localization>();
  loc->languages = {gx::Resources::loadText("test/gm/One"), gx::Resources::loadText("test/gm/Two")};
  GameManager::getInstance().init();
  ASSERT_TRUE(loc->CurrentData);
  EXPECT_EQ(loc->GetString("levelTitle"), "first");
}

// The names are the store's format: a store written by an earlier build under these names must load
// into the same levels, and a write must land under them.
TEST_F(GameManagerTest, KeysAreWrittenInDecimal) {
  GameManager::setLevelState(0, 12, 1);
  GameManager::setLevelState(4, 49, 1);
  GameManager::setLevelPassed(3, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_12", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_4_49", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed3", -1), 10);
  PlayerPrefs::SetInt("gravenix_2_3", 1);
  PlayerPrefs::SetInt("levelPassed1", 4);
  GameManager::getInstance().init();
  EXPECT_EQ(gd().levelStates[0][12], 1);
  EXPECT_EQ(gd().levelStates[4][49], 1);
  EXPECT_EQ(gd().levelStates[2][3], 1);
  EXPECT_EQ(gd().bestScore, 3);
  EXPECT_EQ(gd().levelPass, (std::vector<int>{0, 4, 0, 10, 0}));
}

TEST_F(GameManagerTest, EveryStoredKeyReadsItsDefaultAndReadsBackWhatIsWritten) {
  struct Row {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    int absent;
    int written;  // a value in the key's range other than the default
  };
  const Row rows[] = {
      {"gravenix_2_7", [] { return GameManager::getLevelState(2, 7); },
       [](int v) { GameManager::setLevelState(2, 7, v); }, 0, 1},
      {"levelPassed4", [] { return GameManager::getLevelPassed(4); }, [](int v) { GameManager::setLevelPassed(4, v); },
       0, 7},
      {"tipRemain", GameManager::getTipRemain, GameManager::setTipRemain, 3, 10},
      {"sound", GameManager::getSound, GameManager::setSound, 0, 1},
      {"sfx", GameManager::getSfx, GameManager::setSfx, 0, 1},
      {"MusicBG", GameManager::getMusicBG, GameManager::setMusicBG, 1, 0},
      {"SoundEffect", GameManager::getSoundEffect, GameManager::setSoundEffect, 1, 0},
      {"friststartads", GameManager::getFristStartAds, GameManager::setFristStartAds, 0, 1},
      {"LanguageSaveFile", [] { return GameManager::getLanguageSaveFile(10); }, GameManager::setLanguageSaveFile, 10,
       17},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_FALSE(PlayerPrefs::HasKey(r.key));
    EXPECT_EQ(r.get(), r.absent);
    r.set(r.written);
    EXPECT_EQ(PlayerPrefs::GetInt(r.key, -99), r.written);
    EXPECT_EQ(r.get(), r.written);
  }
  EXPECT_FALSE(GameManager::hasRated());
  GameManager::setRated(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 1);
  EXPECT_TRUE(GameManager::hasRated());
}

TEST_F(GameManagerTest, LevelsOutsideTheGameAreNeitherReadNorWritten) {
  const std::pair<int, int> outside[] = {{-1, 0}, {5, 0}, {0, 250}, {1, 50}, {0, -1}};
  for (auto [d, i] : outside) {
    SCOPED_TRACE(GameManager::levelKey(d, i));
    PlayerPrefs::SetInt(GameManager::levelKey(d, i), 1);
    EXPECT_EQ(GameManager::getLevelState(d, i), 0);
    GameManager::setLevelState(d, i, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::levelKey(d, i)), 1);
  }
  EXPECT_EQ(GameManager::getLevelPassed(7), 0);
  GameManager::setLevelPassed(-1, 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("levelPassed-1"));
  EXPECT_TRUE(gx::Log::contains("does not exist"));
}

// A store that cannot be written still shows what it holds, and the player is told so once per run.
TEST_F(GameManagerTest, UnsavableStoreIsToldOnceAtLoad) {
  namespace fs = std::filesystem;
  const fs::path blocker = fs::temp_directory_path() / ("gx-gm-blocker-" + std::to_string(::getpid()));
  { std::ofstream(blocker) << "a file where the data folder's parent should be"; }
  PlayerPrefs::open(blocker / "data");
  ASSERT_TRUE(PlayerPrefs::isReadOnly());
  gx::Log::take();
  GameManager::getInstance().init();
  GameManager::getInstance().init();
  int told = 0;
  for (const gx::LogLine& l : gx::Log::take()) told += l.text == "Progress is shown but cannot be saved this run";
  EXPECT_EQ(told, 1);
  PlayerPrefs::close();
  fs::remove(blocker);
  EXPECT_FALSE(PlayerPrefs::isReadOnly());
}
