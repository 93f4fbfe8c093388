// The main menu panel: the start button's level, the input lock, the two switches and the street.
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "game/play/MainScript.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class PanelMainTest : public gravenix::testing::MenuFixture {
 protected:
  gx::Toggle* toggle(const char* name) { return find(name)->GetComponent<gx::Toggle>(); }
  // A player's click on a switch: flips it and tells the panel.
  void flip(const char* name) {
    gx::Toggle* t = toggle(name);
    t->setIsOn(!t->isOn);
  }
};

TEST_F(PanelMainTest, StartOpensTheNextLevelOfTheFirstUnfinishedDifficulty) {
  struct Case {
    const char* name;
    int solvedEasy, solvedMedium, solvedOthers;
    int difficulty, level;
    const char* logged;
  } cases[] = {
      {"first run", 0, 0, 0, 0, 0, "Debug Level Passed 0"},
      {"easy finished", 250, 4, 0, 1, 4, "Debug Level Passed 250"},
      {"easy and medium finished", 250, 50, 0, 2, 0, "Debug Level Passed 250"},
      {"everything finished", 250, 50, 50, 4, 49, "Debug Level Passed 250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    solved(0, c.solvedEasy);
    solved(1, c.solvedMedium);
    for (int d = 2; d < 5; ++d) solved(d, c.solvedOthers);
    open("MainMenu");
    gx::Log::take();
    menu()->OnClick(find("btnStart"));
    EXPECT_TRUE(gx::Log::contains(c.logged));
    frames(3);
    EXPECT_EQ(active(), "Game");
    EXPECT_EQ(GameData::difficulty, c.difficulty);
    EXPECT_EQ(GameData::getInstance().cLevel, c.level);
    EXPECT_EQ(find("lb_level")->GetComponent<gx::Text>()->text, std::to_string(c.level + 1));
  }
}

TEST_F(PanelMainTest, StartAfterSevenWinsOpensLevelEight) {
  open("Game");
  auto* main = find("gamePanel")->GetComponent<MainScript>();
  ASSERT_TRUE(main);
  for (int i = 0; i < 7; ++i) {
    GameData::getInstance().cLevel = i;
    main->gameWin();
  }
  open("MainMenu");
  gx::Log::take();
  menu()->OnClick(find("btnStart"));
  EXPECT_TRUE(gx::Log::contains("Debug Level Passed 7"));
  frames(3);
  EXPECT_EQ(active(), "Game");
  EXPECT_EQ(GameData::getInstance().cLevel, 7);
  EXPECT_EQ(find("lb_level")->GetComponent<gx::Text>()->text, "8");
}

TEST_F(PanelMainTest, StartObeysTheInputLockButTheSwitchesDoNot) {
  open("MainMenu");
  chooser()->showLevels();  // a panel slide holds the lock
  ASSERT_TRUE(GameData::getInstance().isLock);
  menu()->OnClick(find("btnStart"));
  flip("ToggleMusic");
  frames(3);
  EXPECT_EQ(active(), "MainMenu");
  EXPECT_EQ(gx::PlayerPrefs::GetInt("sound", -1), 1);
}

TEST_F(PanelMainTest, SwitchesStoreTheirFlagAndStopWhatTheyMute) {
  open("MainMenu");
  GameManager& gm = GameManager::getInstance();
  // The game's own background track, as GameManager tracks it.
  gx::AudioSource* track = gm.music->AddComponent<gx::AudioSource>();
  track->clip = gx::Resources::loadAudio("sound/BGGame");
  track->loop = true;
  track->Play();
  gm.bgMusic = track;
  ASSERT_TRUE(track && track->isPlaying());
  struct Step {
    const char* toggle;
    bool on;
    int stored, clicksHeard;
    bool trackPlays;
  } steps[] = {
      {"ToggleMusic", true, 1, 0, false},   // music off: the track stops
      {"ToggleMusic", false, 0, 0, false},  // music allowed again: nothing starts it
      {"ToggleSfx", true, 1, 0, false},     // the first change is silent
      {"ToggleSfx", false, 0, 1, false},    // effects allowed again: the second change clicks
      {"ToggleSfx", true, 1, 0, false},     // effects off: the click is not heard
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.toggle) + (s.on ? " on" : " off"));
    int before = clicks();
    toggle(s.toggle)->setIsOn(s.on);
    EXPECT_EQ(gx::PlayerPrefs::GetInt(std::string(s.toggle) == "ToggleMusic" ? "sound" : "sfx", -1), s.stored);
    EXPECT_EQ(
        std::string(s.toggle) == "ToggleMusic" ? GameData::getInstance().isSoundOn : GameData::getInstance().isSfxOn,
        s.stored);
    EXPECT_EQ(clicks() - before, s.clicksHeard);
    EXPECT_EQ(track->isPlaying(), s.trackPlays);
  }
}

TEST_F(PanelMainTest, SwitchesShowWhatWasStoredLastRun) {
  struct Case {
    int sound, sfx;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.sfx));
    SetUp();
    gx::PlayerPrefs::SetInt("sound", c.sound);
    gx::PlayerPrefs::SetInt("sfx", c.sfx);
    open("MainMenu");
    EXPECT_EQ(toggle("ToggleMusic")->isOn, c.sound == 1);
    EXPECT_EQ(toggle("ToggleSfx")->isOn, c.sfx == 1);
    EXPECT_EQ(find("ToggleMusic/off")->GetComponent<gx::Image>()->enabled(), c.sound == 1);
    EXPECT_FALSE(menu()->sfxInited) << "showing the stored state is not a change";
  }
}

TEST_F(PanelMainTest, TheStreetStartsAPairOfCarsEveryTwoOrThreeSeconds) {
  // The street alone: the menu scene also holds the game panel, whose road has cars of its own.
  auto* road1 = gx::GameObject::create("road1");
  road1->transform().setPosition({0, -5, 0});
  auto* road2 = gx::GameObject::create("road2");
  road2->transform().setPosition({0, -5.5f, 0});
  auto* panel = gx::GameObject::create("all_mainMenu")->AddComponent<PanelMain>();
  for (const char* c : {"gravenix/prefab/car_red", "gravenix/prefab/car_blue"})
    panel->cars.push_back(gx::Resources::loadTemplate(c));
  panel->road1 = road1;
  panel->road2 = road2;
  std::set<const gx::GameObject*> seen;
  std::vector<float> starts;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    frames(1);
    int right = 0, left = 0;
    gx::Engine::get().forEachObject([&](gx::GameObject& g) {
      if (g.parent() || g.name().rfind("car_", 0) != 0 || !seen.insert(&g).second) return;
      const gx::Vec3 p = g.transform().position();
      if (g.transform().rotation() == 180.f) {
        ++left;
        EXPECT_NEAR(p.x, 5, 0.01f);
        EXPECT_TRUE(p.y >= -4.8f && p.y <= -4.6f) << "above road1: " << p.y;
      } else {
        ++right;
        EXPECT_NEAR(p.x, -7, 0.01f);
        EXPECT_TRUE(p.y >= -5.9f && p.y <= -5.7f) << "below road2: " << p.y;
      }
      EXPECT_FLOAT_EQ(g.transform().localScale().x, 0.3f);
    });
    if (left + right) {
      EXPECT_EQ(left, 1) << "at frame " << frame;
      EXPECT_EQ(right, 1) << "at frame " << frame;
      starts.push_back(gx::Time::timeSinceLevelLoad());
    }
  }
  ASSERT_GE(starts.size(), 6u);
  EXPECT_LT(starts.front(), 0.1f) << "the first pair starts at once";
  for (size_t i = 1; i < starts.size(); ++i) {
    const float gap = starts[i] - starts[i - 1];
    EXPECT_TRUE(gap > 1.0f && gap < 3.5f) << gap;
  }
}

}  // namespace
