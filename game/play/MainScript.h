// The play controller of the game panel: starts levels, the win, continue, retry and the ways back.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/progress/WinRecord.h"
#include "shell/events/EventManager.h"

namespace gx {
class ParticleSystem;
}

namespace gravenix {

class MainScript : public gx::Component {
 public:
  gx::Ref<gx::ParticleSystem> effect;
  int timeCount = 120;
  std::array<gx::Vec3, 4> corners{};
  float moveX = 0;
  gx::Ref<gx::GameObject> all_level;
  gx::Ref<gx::GameObject> all_game;
  int time = 0;
  std::vector<std::shared_ptr<const gx::Prefab>> cars;
  gx::Ref<gx::GameObject> road1;
  gx::Ref<gx::GameObject> panelWin;
  gx::Ref<gx::GameObject> panelBuyCoinC;
  gx::Ref<gx::ParticleSystem> StarDrop1;
  gx::Ref<gx::ParticleSystem> StarDrop2;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void init();
  void refreshView();
  void Restart(gx::GameObject* obj, const EventParam& param, const EventParam& param2);
  void OnRetryClick();
  // The win card's "Replay": the won level again from its start.
  void OnReplayClick();
  void OnContinueEventHandler();
  void buttonHandler(gx::GameObject* control);
  void loadMainScene();
  void loadLevelScene();
  void RateIt();
  void onBackClick();
  void gameWin();
  // Keeps the win of the level on the board in the progress: solved flag, counter, best result. Runs
  // when the win is decided and again, doing nothing, when the exit slide ends.
  void storeWin();
  // Stars of the last win, from its moves against the level's par.
  int lastStars() const { return win_.stars(); }

  // Button bindings in scene files call the operations above by name.

 private:
  void spawnCar();
  void showStars(int stars);
  void toastDifficultyDone();
  WinRecord win_;
};

}  // namespace gravenix
