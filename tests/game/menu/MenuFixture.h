// The real menu and game scenes, loaded headless, with a silent audio device and a fresh store.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/review/LocalReviewService.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/ArgTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelMenu.h"
#include "game/menu/PanelMain.h"
#include "game/menu/WinCaption.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"
#include "shell/links/Sevice.h"

namespace gravenix::testing {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::installSceneFiles();
    gx::Resources::clearCache();
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    // As after start-up: the scenes' own music objects stay inert, so loading a menu loads only it.
    musicScript::loaded = true;
    Sevice::isDialogRateShow = false;
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    gx::AudioDevice::get().openSilent();
    gx::LocalReviewService::instance().resetForTests();
    gx::Time::setTimeScale(1);
    setYouArePassLevelProvider({});
    // The start-up scene's music object, kept across scenes (inert here: start-up is over).
    gx::GameObject* music = gx::GameObject::create("music");
    music->AddComponent<musicScript>();
    gx::DontDestroyOnLoad(music);
    gx::Log::take();
  }
  void TearDown() override {
    gx::Engine::reset();
    musicScript::loaded = false;
    setYouArePassLevelProvider({});
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Loads a scene as the only one and lets it start (a menu adds "Game" a frame later).
  void open(const std::string& scene) {
    ASSERT_TRUE(gx::Engine::get().loadSceneNow(scene)) << scene;
    frames(3);
  }
  // A real launch follows: only the start-up scene's music object, which stays for the run and leads the scenes.
  void forRealLaunch() {
    gx::Engine::reset();
    gx::installSceneFiles();
    musicScript::loaded = false;
  }
  void backKey() {
    gx::Input::injectKey(gx::KeyCode::Escape, true);
    frames(1);
    gx::Input::injectKey(gx::KeyCode::Escape, false);
    frames(2);
  }
  std::string active() { return gx::Engine::get().activeScene().name(); }
  // A real launch to the main menu, as the player meets it.
  void launchToMainMenu() {
    forRealLaunch();
    open("Start");
    frames(10);
  }
  // Play on the main menu, into the level it picks.
  void playFromMainMenu() {
    menu()->OnClick(find("btnStart"));
    frames(40);
    ASSERT_EQ(active(), "Game");
  }

  static gx::GameObject* find(const std::string& path) { return gx::GameObject::Find(path); }
  LevelMenu* chooser() {
    gx::GameObject* g = find("all_level");
    return g ? g->GetComponent<LevelMenu>() : nullptr;
  }
  PanelMain* menu() {
    gx::GameObject* g = find("all_mainMenu");
    return g ? g->GetComponent<PanelMain>() : nullptr;
  }
  // The click effects the game's own audio has played so far.
  int clicks() {
    gx::GameObject* m = GameManager::getInstance().music.get();
    auto* ms = m ? m->GetComponent<musicScript>() : nullptr;
    int n = 0;
    if (ms)
      for (auto& s : ms->asgroups)
        if (s && s->clip && musicScript::clipName(*s->clip) == "click") ++n;
    return n;
  }
  static float localX(const char* name) {
    gx::GameObject* g = find(name);
    return g ? g->transform().localPosition().x : -9999.f;
  }
  // Stored solved flags and counters, as earlier runs would have left them.
  // A negative count stores only the (broken) counter.
  static void solved(int d, int upTo) {
    for (int i = 0; i < upTo; ++i) gx::PlayerPrefs::SetInt(GameManager::levelKey(d, i), 1);
    gx::PlayerPrefs::SetInt(GameManager::levelPassedKey(d), upTo);
  }
};

}  // namespace gravenix::testing
