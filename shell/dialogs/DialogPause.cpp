// Stopping game time under the pause dialog and the dialog's five buttons.
#include "shell/dialogs/DialogPause.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/rank/DialogRankList.h"
#include "shell/ui/FocusWalk.h"

namespace gravenix {

GX_REGISTER(DialogPause) {
  t.method("onResumeClick", &DialogPause::onResumeClick)
      .method("onRestartClick", &DialogPause::onRestartClick)
      .method("onExitClick", &DialogPause::onExitClick)
      .method("onSettingClick", &DialogPause::onSettingClick)
      .method("onRankClick", &DialogPause::onRankClick);
}

void DialogPause::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::RootOrigin, false); }

void DialogPause::Start() {
  DialogSteps::fadeIn(gameObject());
  FocusWalk::setDefault(this, "bg/btnResume");
}

void DialogPause::OnEnable() {
  EventManager::StartListening("DialogPause_Destroy",
                               EventManager::Listener::of(this, &DialogPause::DialogPause_Destroy));
  AudioMasterManager::Mute(true);
  gx::Time::holdTimeScale(this, 0);
  BackKey::push(this, &DialogPause::onResumeClick);
}

void DialogPause::OnDisable() {
  gx::Time::releaseTimeScale(this, 1);
  EventManager::StopListening("DialogPause_Destroy",
                              EventManager::Listener::of(this, &DialogPause::DialogPause_Destroy));
}

void DialogPause::DialogPause_Destroy(gx::GameObject*, const EventParam&, const EventParam&) {
  // A second resume during the fade would unmute twice and restart the fade.
  if (closing_) return;
  closing_ = true;
  AudioMasterManager::Mute(false);
  DialogSteps::fadeOutAndDestroy(gameObject());
}

void DialogPause::onResumeClick() { DialogPause_Destroy(nullptr, std::nullopt, std::nullopt); }

void DialogPause::onRestartClick() {
  if (closing_) return;
  gx::Ref<DialogPause> self(this);
  EventManager::TriggerEvent("Restart", gameObject(), std::nullopt, std::nullopt);
  if (DialogPause* still = self.get()) still->DialogPause_Destroy(nullptr, std::nullopt, std::nullopt);
}

void DialogPause::onExitClick() { gx::Engine::get().loadScene(kMenuScene); }

void DialogPause::onSettingClick() { DialogSetting::Show(); }

void DialogPause::onRankClick() {
  if (auto open = openRankList)
    open(-1);
  else
    DialogRankList::Show(-1);
}

}  // namespace gravenix
