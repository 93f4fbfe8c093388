// The settings dialog's switches, store link, start-over question and close.
#include "shell/dialogs/DialogSetting.h"
#include "shell/ui/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Platform.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/events/EventManager.h"
#include "shell/links/Sevice.h"
#include "shell/services/DialogRanking.h"
#include "shell/language/WordId.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "shell/ui/FocusWalk.h"

namespace gravenix {

GX_REGISTER(DialogSetting) {
  t.field("toggleMusic", &DialogSetting::toggleMusic)
      .field("toggleSoundEffect", &DialogSetting::toggleSoundEffect)
      .method("onToggleMusicBG", [](DialogSetting& d, const std::string& a) { d.onToggleMusicBG(a == "true"); })
      .method("onToggleSoundEffect", [](DialogSetting& d, const std::string& a) { d.onToggleSoundEffect(a == "true"); })
      .method("rateGame", &DialogSetting::rateGame)
      .method("startOver", &DialogSetting::startOver)
      .method("showLeaderboards", [](DialogSetting&, const std::string&) { DialogRanking::ShowDialog(); })
      .method("Close", &DialogSetting::Close);
}

void DialogSetting::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::RootOrigin, true); }

void DialogSetting::Start() {
  FocusWalk::setDefault(this, "bg/btnClose");
  DialogSteps::fadeIn(gameObject());
  BackKey::push(this, &DialogSetting::Close);
  // Shown without telling the handlers: opening the dialog must not store or mute anything.
  if (gx::Toggle* m = toggleMusic.get()) m->setIsOn(CommonLib_ToastandDialog::setting_MusicBG, false);
  if (gx::Toggle* s = toggleSoundEffect.get()) s->setIsOn(CommonLib_ToastandDialog::setting_SoundEffect, false);
}

// The setters mute or unmute the bus themselves, so a switch on any screen is heard the same way.
void DialogSetting::onToggleMusicBG(bool isChecked) { CommonLib_ToastandDialog::setMusicBGSetting(isChecked); }

void DialogSetting::onToggleSoundEffect(bool isChecked) { CommonLib_ToastandDialog::setSoundSetting(isChecked); }

void DialogSetting::rateGame() {
  std::string link = Sevice::GetAppLink("", true);
  if (!link.empty()) gx::Platform::OpenURL(link);
}

void DialogSetting::startOver() {
  DialogConfirm::show(
      gx::Localize::text("StartOver"), gx::Localize::text("StartOverAsk"), false,
      [] { EventManager::TriggerEvent(kStartOverEvent); }, [] {},
      word(WordId::Yes), 8, 5, word(WordId::No), -1, 2);
}

void DialogSetting::Close() {
  if (closing_) return;
  closing_ = true;
  gx::Ref<DialogSetting> self(this);
  EventManager::TriggerEvent("ToggleListUIHideWhenShowDialog", nullptr, "1", std::nullopt);
  if (DialogSetting* still = self.get()) DialogSteps::fadeOutAndDestroy(still->gameObject());
}

}  // namespace gravenix
