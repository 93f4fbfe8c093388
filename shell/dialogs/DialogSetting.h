// The settings dialog: the music and sound-effect switches and a link to rate the app.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace gravenix {

class DialogSetting : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogSetting";
  static constexpr const char* kName = "DialogSetting";

  gx::Ref<gx::Toggle> toggleMusic;
  gx::Ref<gx::Toggle> toggleSoundEffect;

  static void Show();

  void Start() override;
  void onToggleMusicBG(bool isChecked);
  void onToggleSoundEffect(bool isChecked);
  void rateGame();
  void Close();

 private:
  bool closing_ = false;
};

}  // namespace gravenix
