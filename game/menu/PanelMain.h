// The main menu panel: start, rank list, the two sound switches, black fades and the street of cars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gx {
class Image;
class Toggle;
}  // namespace gx

namespace gravenix {

class PanelMain : public gx::Component {
 public:
  std::vector<std::shared_ptr<const gx::Prefab>> cars;
  gx::Ref<gx::Image> mask;
  gx::Ref<gx::GameObject> road1;
  gx::Ref<gx::GameObject> road2;
  int time = 0;
  bool sfxInited = false;

  void Start() override;
  void Update() override;

  void OnClick(gx::GameObject* g);
  void OnToggle(gx::Toggle* toggle);
  void fadeIn(const std::string& sceneName);
  void fadeOut();
  void fadeInOver(const std::string& sceneName);
  void fadeOutOver();
  void OnUpdateTween(float value);

 private:
  void showStoredSwitches();
  static constexpr float kCardDelay = 0.4f;
  bool showDailyCard_ = false;
  // What the two switches show, so a change made on another screen is picked up.
  bool shownMusicOff_ = false;
  bool shownSfxOff_ = false;
};

}  // namespace gravenix
