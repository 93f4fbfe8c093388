// The road from launch: start-up to the main menu, and the back key's rows from the game back to the menu.
#include <string>

#include "game/play/MainScript.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class SceneFlowTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    forRealLaunch();
  }
  void launch() {
    open("Start");
    frames(5);
  }
};

TEST_F(SceneFlowTest, LaunchLandsOnTheMainMenuWithTheMusicObjectKept) {
  launch();
  EXPECT_EQ(active(), "MainMenu");
  EXPECT_TRUE(find("all_mainMenu"));
  EXPECT_TRUE(find("all_level"));
  EXPECT_TRUE(find("all_game")) << "the game scene is added beside the menus";
  gx::GameObject* music = GameManager::getInstance().music.get();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->scene(), &gx::Engine::get().dontDestroyScene());
  frames(30);
  EXPECT_EQ(active(), "MainMenu") << "the two loads of the menu do not keep reloading it";
}

TEST_F(SceneFlowTest, TheBackKeyWalksFromTheGameToTheMainMenu) {
  launch();
  menu()->OnClick(find("btnStart"));
  frames(3);
  ASSERT_EQ(active(), "Game");
  struct Row {
    const char* from;
    const char* to;
  };
  for (Row r : {Row{"Game", "LevelMenu"}, Row{"LevelMenu", "MainMenu"}}) {
    SCOPED_TRACE(r.from);
    ASSERT_EQ(active(), r.from);
    GameManager& gm = GameManager::getInstance();
    gx::AudioSource* click = gm.playSfx("click");
    ASSERT_TRUE(click);
    gx::Time::setTimeScale(0);  // as under the pause dialog
    gx::Log::take();
    backKey();
    frames(10);
    EXPECT_EQ(active(), r.to) << "one load answers the key; a second one racing it would end elsewhere";
    EXPECT_EQ(gx::Time::timeScale(), 1);
    EXPECT_TRUE(gx::Log::contains(r.from));
    EXPECT_FALSE(click->isPlaying());
  }
  // On the main menu the screen's own answer is the exit question (BackKeyTest).
  EXPECT_EQ(active(), "MainMenu");
}

}  // namespace
