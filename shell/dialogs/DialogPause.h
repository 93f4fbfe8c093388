// The pause dialog: owns the time scale (0 while enabled), with resume, restart, exit, settings and ranking.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "shell/events/EventManager.h"

namespace gravenix {

class DialogPause : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogPause";
  static constexpr const char* kName = "DialogPause";
  static constexpr const char* kMenuScene = "MainMenu";

  // Replaces what onRankClick opens (the offline rank list at index -1) when set.
  static inline std::function<void(int index)> openRankList;

  static void Show();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void DialogPause_Destroy(gx::GameObject* obj, const EventParam& param, const EventParam& param2);
  void onResumeClick();
  void onRestartClick();
  void onExitClick();
  void onSettingClick();
  void onRankClick();

 private:
  bool closing_ = false;
};

}  // namespace gravenix
