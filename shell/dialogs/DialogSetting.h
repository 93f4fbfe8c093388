// The settings dialog: the music and sound-effect switches, a link to rate the app and starting over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace gravenix {

class DialogSetting : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogSetting";
  static constexpr const char* kName = "DialogSetting";
  // Raised once the player confirmed starting over; the app forgets its progress on it.
  static constexpr const char* kStartOverEvent = "StartOver";

  gx::Ref<gx::Toggle> toggleMusic;
  gx::Ref<gx::Toggle> toggleSoundEffect;

  static void Show();

  void Start() override;
  void onToggleMusicBG(bool isChecked);
  void onToggleSoundEffect(bool isChecked);
  void rateGame();
  // Asks first; only a yes raises kStartOverEvent.
  void startOver();
  void Close();

 private:
  bool closing_ = false;
};

}  // namespace gravenix
