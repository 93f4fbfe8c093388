// The persistent music object: first start, inert copies, menu load, recycling, cool-down clock, back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"
#include "tests/engine/audio/WavFile.h"

using namespace gravenix;

namespace {

using gx::testing::writeWav;

struct ExitReceiver : gx::Component {
  int exits = 0;
};
GX_REGISTER(ExitReceiver) {
  t.method("exit", [](ExitReceiver& r, const std::string&) { ++r.exits; });
}

class musicScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::registerType<ExitReceiver>("ExitReceiver");
    gx::Input::clear();
    gx::AudioDevice::get().openSilent();
    dir_ = std::filesystem::temp_directory_path() / ("gravenix-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sound");
    std::filesystem::create_directories(dir_ / "scenes");
    writeWav(dir_ / "sound/click.wav", 2.f);
    gx::Resources::setRoot(dir_);
    gx::installSceneFiles();
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    musicScript::loaded = false;
    musicScript::nTick = 0;
    gx::Time::setTimeScale(1);
    gx::Log::take();
  }
  void TearDown() override {
    gx::Engine::reset();
    gx::Input::clear();
    gx::Time::setTimeScale(1);
    gx::Resources::setRoot(GRAVENIX_ASSETS);
    std::filesystem::remove_all(dir_);
    musicScript::loaded = false;
    musicScript::nTick = 0;
  }
  void scene(const std::string& name, const std::string& objects = "") {
    std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
  }
  void frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(dt);
  }
  musicScript* startMusic() {
    auto* go = gx::GameObject::create("music");
    auto* ms = go->AddComponent<musicScript>();
    frames(1);
    return ms;
  }
  void backKey() {
    gx::Input::injectKey(gx::KeyCode::Escape, true);
    frames(1);
    gx::Input::injectKey(gx::KeyCode::Escape, false);
    frames(1);
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(musicScriptTest, FirstStartSurvivesScenesAndLogsWhenThereIsNoMainMenuToLoad) {
  musicScript* ms = startMusic();
  EXPECT_TRUE(musicScript::loaded);
  EXPECT_EQ(ms->gameObject()->scene(), &gx::Engine::get().dontDestroyScene());
  EXPECT_TRUE(gx::Log::contains("there is no scene 'gravenix/GameLevel/MainMenu' to load"));
}

TEST_F(musicScriptTest, AMusicObjectInsideASceneObjectLeavesItBehindWhenItSurvives) {
  auto* holder = gx::GameObject::create("holder");
  auto* go = gx::GameObject::create("music", holder);
  go->AddComponent<musicScript>();
  frames(1);
  EXPECT_EQ(go->parent(), nullptr);
  EXPECT_EQ(go->scene(), &gx::Engine::get().dontDestroyScene());
  EXPECT_NE(holder->scene(), &gx::Engine::get().dontDestroyScene());
}

TEST_F(musicScriptTest, TheSharedTemplateIsTheMusicObjectTheGameManagerFinds) {
  gx::Resources::setRoot(GRAVENIX_ASSETS);
  gx::Scene& startUp = gx::Engine::get().createScene("StartUp");
  gx::Engine::get().setActiveScene(startUp);
  ASSERT_TRUE(
      gx::buildSceneFromData(startUp, gx::Json{{"objects", {{{"template", "gravenix/prefab/music"}}}}}, "test"));
  gx::GameObject* go = gx::GameObject::Find("music");
  ASSERT_TRUE(go);
  ASSERT_TRUE(go->GetComponent<musicScript>());
  frames(1);
  EXPECT_EQ(GameManager::getInstance().music.get(), go);
  EXPECT_TRUE(GameManager::getInstance().playSfx("click"));
}

TEST_F(musicScriptTest, FirstStartLoadsTheMainMenuInTheBackgroundReplacingTheStartUpScene) {
  scene("MainMenu", R"({"name": "all_mainMenu"})");
  auto* splash = gx::GameObject::create("splash");
  gx::Ref<gx::GameObject> splashRef(splash);
  musicScript* ms = startMusic();
  frames(1);
  EXPECT_EQ(gx::Engine::get().activeScene().name(), "MainMenu");
  EXPECT_TRUE(gx::GameObject::Find("all_mainMenu"));
  EXPECT_FALSE(splashRef);
  EXPECT_TRUE(ms->gameObject()->activeInHierarchy());
}

TEST_F(musicScriptTest, ALaterMusicObjectStaysInertAndEndsWithItsScene) {
  scene("Next");
  musicScript* first = startMusic();
  musicScript::nTick = 5;
  auto* go = gx::GameObject::create("music");
  auto* second = go->AddComponent<musicScript>();
  gx::Ref<musicScript> secondRef(second);
  frames(8);  // 1 s: one clock, so one second off
  EXPECT_EQ(musicScript::nTick, 4);
  EXPECT_NE(go->scene(), &gx::Engine::get().dontDestroyScene());
  gx::AudioSource* s = second->PlayAudioClip(gx::Resources::loadAudio("sound/click"), false);
  ASSERT_TRUE(s);
  for (int i = 0; i < 31; ++i) second->PlayAudioClip(gx::Resources::loadAudio("sound/click"), false);
  frames(2);
  EXPECT_EQ(second->asgroups.size(), 32u);  // no recycling on an inert object
  gx::Engine::get().loadScene("Next");
  frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
}

TEST_F(musicScriptTest, RecycleDestroysTheFifteenOldestOnceMoreThanThirtyPileUp) {
  struct Case {
    int made, left;
  } cases[] = {{30, 30}, {31, 16}, {46, 31}};
  for (const Case& c : cases) {
    SetUp();
    musicScript* ms = startMusic();
    auto clip = gx::Resources::loadAudio("sound/click");
    std::vector<gx::Ref<gx::AudioSource>> made;
    for (int i = 0; i < c.made; ++i) made.emplace_back(ms->PlayAudioClip(clip, false));
    frames(1);  // the next 0.1 s check
    ASSERT_EQ(static_cast<int>(ms->asgroups.size()), c.left) << c.made;
    int destroyed = c.made - c.left;
    for (int i = 0; i < c.made; ++i) EXPECT_EQ(static_cast<bool>(made[i]), i >= destroyed) << c.made << " #" << i;
    for (int i = 0; i < c.left; ++i) EXPECT_EQ(ms->asgroups[i].get(), made[destroyed + i].get()) << c.made;
  }
}

TEST_F(musicScriptTest, NothingWaitsOnTheTrimmingOnceTheOneShotsAreFewAgain) {
  // A still screen's loop sleeps until the engine's soonest due time; the music object must not hold that
  // at a tenth of a second when no pile of one-shots waits to be trimmed.
  musicScript* ms = startMusic();
  auto clip = gx::Resources::loadAudio("sound/click");
  for (int i = 0; i < 3; ++i) ms->PlayAudioClip(clip, false);
  frames(1);
  EXPECT_GT(gx::Engine::get().secondsToDue(0.1), 0.5);  // the cool-down's second is the next thing due
  for (int i = 0; i < 30; ++i) ms->PlayAudioClip(clip, false);
  EXPECT_LE(gx::Engine::get().secondsToDue(0.1), 0.1 + 1e-6);
  frames(1);
  EXPECT_EQ(ms->asgroups.size(), 18u);
  EXPECT_GT(gx::Engine::get().secondsToDue(0.1), 0.5);
}

TEST_F(musicScriptTest, PlayAudioClipWithoutClipMakesNothing) {
  musicScript* ms = startMusic();
  EXPECT_EQ(ms->PlayAudioClip(nullptr, false), nullptr);
  EXPECT_EQ(ms->PlayAudioClip(nullptr, true), nullptr);
  EXPECT_EQ(ms->gameObject()->GetComponent<gx::AudioSource>(), nullptr);
  EXPECT_TRUE(ms->asgroups.empty());
}

TEST_F(musicScriptTest, TheCoolDownCountsDownOncePerSecondAndStopsAtZero) {
  startMusic();
  musicScript::nTick = 2;
  frames(4);
  EXPECT_EQ(musicScript::nTick, 2);
  frames(4);
  EXPECT_EQ(musicScript::nTick, 1);
  frames(16);
  EXPECT_EQ(musicScript::nTick, 0);
}

TEST_F(musicScriptTest, BackKeyLeadsFromGameToLevelMenuToMainMenuStoppingEffectsAndTime) {
  scene("Game");
  scene("LevelMenu");
  scene("MainMenu", R"({"name": "PanelFade", "components": []})");
  startMusic();
  frames(1);  // the main menu load of the first start
  GameManager& gm = GameManager::getInstance();

  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"Game", "LevelMenu"}, {"LevelMenu", "MainMenu"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(gx::Engine::get().loadSceneNow(c.from));
    gx::AudioSource* click = gm.playSfx("click");
    ASSERT_TRUE(click);
    gx::Time::setTimeScale(0);  // as under the pause dialog
    gx::Log::take();
    backKey();
    EXPECT_EQ(gx::Engine::get().activeScene().name(), c.to) << c.from;
    EXPECT_FALSE(click->isPlaying()) << c.from;
    EXPECT_EQ(gx::Time::timeScale(), 1) << c.from;
    EXPECT_TRUE(gx::Log::contains(c.from)) << c.from;
  }

  auto* fade = gx::GameObject::Find("PanelFade");
  ASSERT_TRUE(fade);
  auto* receiver = fade->AddComponent<ExitReceiver>();
  backKey();
  EXPECT_EQ(receiver->exits, 1);
  EXPECT_EQ(gx::Engine::get().activeScene().name(), "MainMenu");
  // Holding the key is one press.
  gx::Input::injectKey(gx::KeyCode::Escape, true);
  frames(3);
  gx::Input::injectKey(gx::KeyCode::Escape, false);
  frames(1);
  EXPECT_EQ(receiver->exits, 2);
}

TEST_F(musicScriptTest, BackKeyElsewhereOnlyResetsTheTimeScale) {
  scene("Other");
  startMusic();
  ASSERT_TRUE(gx::Engine::get().loadSceneNow("Other"));
  gx::Time::setTimeScale(0);
  backKey();
  EXPECT_EQ(gx::Engine::get().activeScene().name(), "Other");
  EXPECT_EQ(gx::Time::timeScale(), 1);
  // A main menu without "PanelFade" ignores the key.
  scene("MainMenu");
  ASSERT_TRUE(gx::Engine::get().loadSceneNow("MainMenu"));
  backKey();
  EXPECT_EQ(gx::Engine::get().activeScene().name(), "MainMenu");
}
