// The level chooser on the level panel: difficulties, 250 level buttons with locks and solved colours, slides and
// fades.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gx {
class GameObject;
class Image;
}  // namespace gx

namespace gravenix {

class MainScript;

class LevelMenu : public gx::Component {
 public:
  gx::Ref<gx::GameObject> mainContainer;
  gx::Ref<gx::GameObject> btnParent;
  std::array<gx::Vec3, 4> corners{};
  float moveX = 0;
  float moveY = 0;
  gx::Ref<gx::GameObject> all_mainMenu;
  gx::Ref<gx::GameObject> all_level;
  gx::Ref<gx::GameObject> all_game;
  gx::Ref<gx::GameObject> difficultPanel;
  gx::Vec3 middlestart;
  gx::Ref<gx::GameObject> levelButton;
  gx::Ref<gx::Image> mask;
  std::vector<gx::Ref<gx::GameObject>> buttonArray;
  bool enableLock = false;

  void OnEnable() override;
  void Start() override;

  void selectDifficulty(gx::GameObject* g);
  void chooseDiff();
  void clickLevel(gx::GameObject* tbtn);
  void continueLevel();
  void backMain();
  // The main menu's way in: the level panel slides in from the right as the main menu leaves to the left.
  void showLevels();
  void refreshLevel();
  void loadGameScene();
  void loadMainScene();
  void fadeIn(const std::string& sceneName);
  void fadeOut();
  void fadeInOver(const std::string& sceneName);
  void fadeOutOver();
  void OnUpdateTween(float value);

  // Difficulty of a difficulty button's name, -1 for any other name.
  static int difficultyOf(const std::string& buttonName);
  static constexpr std::array<const char*, 5> kDifficultyButtons{"btneasy", "btnmedium", "btnadvanced", "btnhard",
                                                                 "btnexpert"};
  // The colours of a level button's image.
  static constexpr gx::Color kSolved{1, 0.49333334f, 0, 1};
  static constexpr gx::Color kUnsolved{0.5f, 0.5f, 0.5f, 1};
  // An open level not yet solved: it must not look like a locked one.
  static constexpr gx::Color kOpen{0.24f, 0.56f, 0.84f, 1};
  // Solved levels and stars of one difficulty, as its button on the card shows them.
  struct Progress {
    int solved = 0, total = 0, stars = 0;
  };
  static Progress progressOf(int difficulty);

 private:
  void buildButtons();
  // The buttons are made the first time the chooser is shown: under the main menu, a start that never opens
  // it does without their 1,750 objects (some 1.6 MB).
  void ensureButtons();
  bool buttonsBuilt_ = false;
  void pushLevelsLayer();
  // Switches the chooser off once the game panel has slid in over it.
  void restBehindGame();
  // The main menu's parts switched off while the chooser covers the screen, and on again before it slides back.
  void restMainMenu(gx::GameObject* menu);
  void wakeMainMenu();
  std::vector<gx::Ref<gx::GameObject>> restingMenu;
  static void pushGameLayer(MainScript* m);
  void refreshButtons();
  // Each difficulty button's solved count and stars.
  void refreshCard();
  // A locked level's answer: a short shake, a knock and a word on what opens it.
  void refuseLocked(gx::GameObject* button, int openLevel);
  // The best result of a solved level as one to three gold stars under its number.
  static void showBestStars(gx::GameObject* button, int stars);
  // The card's shown position, taken the first time it is sent away: on enable the layout has not
  // placed it yet.
  gx::Vec3 shownPosition();
  bool middleKnown_ = false;
  // Every level of the shown difficulty is solved and a next one exists: continue goes on to it.
  bool offerNext_ = false;
  static MainScript* controller(gx::GameObject* game);
};

}  // namespace gravenix
