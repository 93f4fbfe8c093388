// The main menu panel's buttons, switches, fades and street.
#include "game/menu/PanelMain.h"
#include "shell/anim/DecorHold.h"
#include "shell/language/BtnLanguage.h"
#include "shell/promo/DialogApps.h"
#include "shell/promo/MainMenuAds.h"
#include "shell/toasts/Toast.h"
#include "shell/ui/UIControl.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/tween/ArgTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"
#include "game/menu/CarStreet.h"
#include "game/menu/DailyDialog.h"
#include "game/menu/StatsDialog.h"
#include "game/menu/NextLevel.h"
#include "game/menu/RankListOpener.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/ProgressReset.h"
#include "game/progress/SoundChoice.h"

namespace gravenix {

// Runs the main menu's input, its black screen fades and its passing cars. Start brings the two
// switches in line with the stored settings, and OnToggle later writes the player's changes back
// to GameData. A start press puts the chosen level in GameData before loading the game scene,
// since the load carries nothing but the scene name. The fades share one mask image and advance
// through tween callbacks that reach this component by the method names registered here, so those
// strings must match the ones used in fadeIn and fadeOut.
GX_REGISTER(PanelMain) {
  t.field("cars", &PanelMain::cars)
      .field("mask", &PanelMain::mask)
      .field("road1", &PanelMain::road1)
      .field("road2", &PanelMain::road2)
      .field("time", &PanelMain::time)
      .field("sfxInited", &PanelMain::sfxInited);
  t.method("OnClick", [](PanelMain& p, const std::string& a) { p.OnClick(gx::GameObject::Find(a)); })
      .method("OnToggle",
              [](PanelMain& p, const std::string& a) {
                // A name that finds no object ends up as a null toggle, which OnToggle ignores.
                gx::GameObject* g = gx::GameObject::Find(a);
                p.OnToggle(g ? g->GetComponent<gx::Toggle>() : nullptr);
              })
      .method("fadeIn", &PanelMain::fadeIn)
      .method("fadeOut", &PanelMain::fadeOut)
      .method("fadeInOver", &PanelMain::fadeInOver)
      .method("fadeOutOver", &PanelMain::fadeOutOver)
      .method("OnUpdateTween", [](PanelMain& p, const std::string& a) {
        float v = 0;
        // Text that does not parse leaves v at 0, which makes the mask fully transparent.
        std::from_chars(a.data(), a.data() + a.size(), v);
        p.OnUpdateTween(v);
      });
}

using gx::ArgTween;

void PanelMain::Start() {
  GameManager::getInstance().init();
  // The promotion row's bonus slots promise hints ("X3 Hints"); a tap gives them.
  MainMenuAds::grantBonus = [](const std::string& name, int number) {
    if (name != "Hints") {
      gx::Log::warning("PanelMain: no bonus '" + name + "' to give");
      return;
    }
    GameManager::getInstance().giveHints(number);
    Toast::show(number == 1 ? gx::Localize::text("OneHintGiven")
                            : gx::Localize::format("HintsGiven", {std::to_string(number)}));
  };
  showStoredSwitches();
  // Back on the menu, the board is no longer the day's; a day just won shows the streak it made.
  DailyPuzzle::stop();
  showDailyCard_ = DailyPuzzle::takeShowCard();
}

void PanelMain::showStoredSwitches() {
  // What the player chose last run is what the switches show; set quietly, so nothing is stored or stopped.
  auto show = [](const char* name, bool on) {
    if (gx::GameObject* g = gx::GameObject::Find(name))
      if (auto* t = g->GetComponent<gx::Toggle>()) t->setIsOn(on, false);
  };
  shownMusicOff_ = SoundChoice::musicOff();
  shownSfxOff_ = SoundChoice::sfxOff();
  show(objects::kMusicSwitch, shownMusicOff_);
  show(objects::kSfxSwitch, shownSfxOff_);
}

void PanelMain::OnClick(gx::GameObject* g) {
  GameData& gd = GameData::getInstance();
  if (gd.isLock || !g) return;
  const std::string& name = g->name();
  if (name == objects::kStartButton) {
    const int v = gd.levelPass.empty() ? 0 : gd.levelPass[0];
    gx::Log::info("Debug Level Passed " + std::to_string(v));
    const LevelChoice next = startLevel(gd.levelPass);
    gd.cLevel = next.level;
    GameData::difficulty = next.difficulty;
    gx::Engine::get().loadScene(scenes::kGame, gx::LoadSceneMode::Single);
  } else if (name == objects::kRankButton) {
    openRankList(0);
  } else if (name == objects::kLanguageButton) {
    BtnLanguage::Show();
  } else if (name == objects::kMoreButton) {
    DialogApps::show();
  } else if (name == objects::kDailyButton) {
    DailyDialog::Show();
  } else if (name == objects::kStatsButton) {
    StatsDialog::Show();
  }
}

void PanelMain::OnToggle(gx::Toggle* toggle) {
  if (!toggle) return;
  const std::string& name = toggle->gameObject()->name();
  // On = off for both switches. The choice reaches the audio manager's buses too, which play the music.
  if (name == objects::kMusicSwitch) {
    SoundChoice::setMusicOff(toggle->isOn);
  } else if (name == objects::kSfxSwitch) {
    SoundChoice::setSfxOff(toggle->isOn);
    if (sfxInited) GameManager::getInstance().playSfx("click");
    sfxInited = true;
  }
}

void PanelMain::fadeIn(const std::string& sceneName) {
  gx::Image* m = mask.get();
  // An active mask means a fade is running or the screen is already black, so a second request is
  // dropped and its scene name ignored.
  if (!m || m->gameObject()->activeSelf()) return;
  m->gameObject()->SetActive(true);
  m->tint = {0, 0, 0, 0};
  // The scene name travels with the tween and comes back as the argument of fadeInOver, so the
  // load waits until the screen is black.
  ArgTween::ValueTo(m->gameObject(), ArgTween::Hash("from", 0, "to", 1, "time", 1, "onupdate", "OnUpdateTween",
                                                    "onupdatetarget", gameObject(), "oncomplete", "fadeInOver",
                                                    "oncompleteparams", sceneName, "oncompletetarget", gameObject()));
}

void PanelMain::OnUpdateTween(float value) {
  if (gx::Image* m = mask.get()) m->tint = {0, 0, 0, value};
}

void PanelMain::fadeInOver(const std::string& sceneName) {
  gx::Engine::get().loadScene(sceneName, gx::LoadSceneMode::Single);
}

void PanelMain::fadeOut() {
  gx::Image* m = mask.get();
  if (!m) return;
  m->gameObject()->SetActive(true);
  m->tint = {0, 0, 0, 1};
  ArgTween::ValueTo(m->gameObject(),
                    ArgTween::Hash("from", 1, "to", 0, "time", 1, "onupdate", "OnUpdateTween", "onupdatetarget",
                                   gameObject(), "oncomplete", "fadeOutOver", "oncompletetarget", gameObject()));
}

void PanelMain::fadeOutOver() {
  // Switching the mask off also re-arms fadeIn, which refuses to start while it is active.
  if (gx::Image* m = mask.get()) m->gameObject()->SetActive(false);
}

void PanelMain::Update() {
  // Opened once the menu has settled: the scenes loaded beside it start their own UI roots in the first frames.
  if (showDailyCard_ && gx::Time::timeSinceLevelLoad() > kCardDelay) {
    showDailyCard_ = false;
    DailyDialog::Show();
  }
  // The settings dialog can change the same choice over this menu; the switches show it at once.
  if (SoundChoice::musicOff() != shownMusicOff_ || SoundChoice::sfxOff() != shownSfxOff_) showStoredSwitches();
  // After starting over the menu says so, once the toasts' UI root (loaded a frame after the menu) is there.
  if (UIControl::root() && ProgressReset::takeJustCleared()) Toast::show(gx::Localize::text("ProgressCleared"));
  const float s = gx::Time::timeSinceLevelLoad();
  if (s < static_cast<float>(time) || DecorHold::held()) return;
  time = static_cast<int>(std::floor(s)) + gx::Random::Range(2, 4);
  startCarPair(cars, road1.get(), road2.get());
}

}  // namespace gravenix
