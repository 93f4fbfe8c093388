// Level play: the board build, the labels, the win, continue, retry, leaving and the road decoration.
#include "game/play/MainScript.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/Board.h"
#include "game/board/gravenix.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"
#include "game/decor/ToyCar.h"
#include "game/play/BuyHintPanel.h"
#include "game/play/MovePanel.h"
#include "game/play/SolutionShow.h"
#include "game/play/TipPanel.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/ProgressReset.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/StarsText.h"
#include "game/text/Localization.h"
#include "shell/anim/DecorHold.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/links/Sevice.h"
#include "shell/toasts/Toast.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

GX_REGISTER(MainScript) {
  t.field("effect", &MainScript::effect)
      .field("timeCount", &MainScript::timeCount)
      .field("moveX", &MainScript::moveX)
      .field("time", &MainScript::time)
      .field("cars", &MainScript::cars)
      .field("road1", &MainScript::road1)
      .field("panelWin", &MainScript::panelWin)
      .field("panelBuyCoinC", &MainScript::panelBuyCoinC)
      .field("StarDrop1", &MainScript::StarDrop1)
      .field("StarDrop2", &MainScript::StarDrop2);
  t.method("init", &MainScript::init)
      .method("refreshView", &MainScript::refreshView)
      .method("OnRetryClick", &MainScript::OnRetryClick)
      .method("OnContinueEventHandler", &MainScript::OnContinueEventHandler)
      .method("OnReplayClick", &MainScript::OnReplayClick)
      .method("buttonHandler", [](MainScript& m, const std::string& a) { m.buttonHandler(gx::GameObject::Find(a)); })
      .method("loadMainScene", &MainScript::loadMainScene)
      .method("loadLevelScene", &MainScript::loadLevelScene)
      .method("RateIt", &MainScript::RateIt)
      .method("onBackClick", &MainScript::onBackClick)
      .method("gameWin", &MainScript::gameWin)
      .method("storeWin", &MainScript::storeWin);
}

namespace {
gravenix* builder() {
  gx::GameObject* g = gx::GameObject::Find(objects::kBuilder);
  return g ? g->GetComponent<gravenix>() : nullptr;
}

void setButtonInteractable(const char* name, bool on) {
  if (gx::GameObject* g = gx::GameObject::Find(name))
    if (auto* b = g->GetComponent<gx::Button>()) b->interactable = on;
}

void setText(const char* name, const std::string& text) {
  if (gx::GameObject* g = gx::GameObject::Find(name))
    if (auto* t = g->GetComponentInChildren<gx::Text>()) t->text = text;
}

void stopAndHide(gx::ParticleSystem* p) {
  if (!p) return;
  if (p->gameObject()->activeInHierarchy() && p->isPlaying()) p->Stop();
  p->gameObject()->SetActive(false);
}
}  // namespace

void MainScript::Start() {
  refreshView();
  all_game = gx::GameObject::Find(objects::kGamePanel);
  all_level = gx::GameObject::Find(objects::kLevelPanel);
  // Where the music object leads the scenes it answers the back key; on its own the controller leaves
  // for the menu (the rate dialog claiming the key meanwhile). Open panels and the win card come first.
  gx::Ref<MainScript> self(this);
  BackKey::setScreenAction(
      this,
      [self] {
        if (MainScript* m = self.get(); m && !Sevice::isDialogRateShow) m->onBackClick();
      },
      BackKey::Rank::Fallback);
  if (gx::GameObject* g = all_game.get(); g && g->parent())
    if (auto* rt = g->parent()->GetComponent<gx::RectTransform>()) {
      gx::Vec3 c[4];
      rt->GetLocalCorners(c);
      std::copy(c, c + 4, corners.begin());
      moveX = c[3].x - c[0].x;
    }
  if (gx::GameObject* g = all_game.get(); all_level && g) {
    gx::Vec3 p = g->transform().localPosition();
    g->transform().setLocalPosition({moveX, p.y, 0});
  } else {
    init();
  }
  GameData::getInstance().main = this;
}

void MainScript::OnEnable() {
  EventManager::StartListening("Restart", EventManager::Listener::of(this, &MainScript::Restart));
  EventManager::StartListening(DialogSetting::kStartOverEvent, EventManager::Listener::of(this, &MainScript::StartOver));
}

void MainScript::OnDisable() {
  EventManager::StopListening("Restart", EventManager::Listener::of(this, &MainScript::Restart));
  EventManager::StopListening(DialogSetting::kStartOverEvent, EventManager::Listener::of(this, &MainScript::StartOver));
}

void MainScript::init() {
  if (gravenix* b = builder()) b->init();
  refreshView();
}

void MainScript::refreshView() {
  setText(objects::kLevelLabel, std::to_string(GameData::getInstance().cLevel + 1));
  setButtonInteractable(objects::kHintButton, true);
  if (gx::GameObject::Find(objects::kInstructionLabel))
    setText(objects::kInstructionLabel, Localization::Get("lb_ins"));
}

void MainScript::Restart(gx::GameObject*, const EventParam&, const EventParam&) { OnRetryClick(); }

void MainScript::StartOver(gx::GameObject*, const EventParam&, const EventParam&) {
  ProgressReset::clear();
  onBackClick();
}

void MainScript::OnRetryClick() {
  if (GameData::getInstance().isLock) return;
  // A retry starts the level afresh, also on the next return to it.
  SavedPlay::forgetCurrent();
  if (gravenix* b = builder()) b->clear(true);
  setButtonInteractable(objects::kHintButton, true);
  AudioMasterManager::Shot("win");
}

void MainScript::gameWin() {
  GameData& gd = GameData::getInstance();
  AudioMasterManager::Shot("win");
  gd.isWin = true;
  gx::ParticleSystem* drop = gx::Random::Range(0, 2) == 0 ? StarDrop1.get() : StarDrop2.get();
  if (drop) {
    drop->gameObject()->SetActive(true);
    drop->Play();
  }
  if (gx::GameObject* w = panelWin.get()) w->SetActive(true);
  storeWin();
  showStars(win_.stars());
  if (auto* show = GetComponent<SolutionShow>()) show->showOffer(true);
  if (win_.completedDifficulty()) toastDifficultyDone();
  GameManager::getInstance().submitGameCenter();
  ++GameManager::getInstance().winsThisRun;
}

void MainScript::storeWin() {
  const Board& board = Board::current();
  win_.store({board.loaded(), board.generation(), board.moves(), board.par(), board.hinted()});
}

void MainScript::showStars(int stars) {
  gx::GameObject* w = panelWin.get();
  if (!w) return;
  for (int i = 0; i < 3; ++i)
    if (gx::GameObject* s = w->findChild(std::string("card/") + objects::kWinStars[i]))
      if (auto* img = s->GetComponent<gx::Image>()) img->tint = StarsText::tint(i, stars);
  const Board& board = Board::current();
  if (gx::GameObject* l = w->findChild(objects::kWinMovesLabel))
    if (auto* t = l->GetComponentInChildren<gx::Text>()) t->text = StarsText::line(board.moves(), board.par());
  if (gx::GameObject* l = w->findChild("card/lb_winNote"))
    if (auto* t = l->GetComponent<gx::Text>()) t->text = StarsText::note(stars, board.par(), win_.hinted());
}

void MainScript::toastDifficultyDone() {
  int d = GameData::difficulty;
  std::string title = gx::Localize::format("DifficultyComplete", {MovePanel::difficultyName(d)});
  std::string next = GameData::isValidDifficulty(d + 1)
                         ? gx::Localize::format("TryNextDifficulty", {MovePanel::difficultyName(d + 1)})
                         : gx::Localize::text("AllSolved");
  gx::Log::info("MainScript: " + title + " " + next);
  Toast::showToastTwoRow(title, next, gx::Color{1, 0.85f, 0.3f, 1}, gx::Color::white(), 3.f, false);
  // Raised over the win panel's card, so the message never hides its buttons.
  if (gx::GameObject* ui = UIControl::root(); ui && ui->childCount() > 0)
    if (gx::GameObject* toast = ui->child(ui->childCount() - 1); toast && toast->name() == "Toast") {
      gx::Vec3 p = toast->transform().position();
      toast->transform().setPosition({p.x, 4.4f, p.z});
    }
}

void MainScript::OnContinueEventHandler() {
  GameData& gd = GameData::getInstance();
  // The day has one level: after it the menu shows the streak it made.
  if (gd.isWin && DailyPuzzle::playing()) return loadMainScene();
  if (gd.isWin) {
    GameManager::getInstance().continueAfterWin();
    int last = GameData::isValidDifficulty(GameData::difficulty) ? GameData::totalLevel[GameData::difficulty] - 1 : 0;
    // Next on the last level replays it; the player is told where the next levels are.
    if (gd.cLevel >= last) toastDifficultyDone();
    gd.cLevel = std::min(gd.cLevel + 1, last);
    if (gravenix* b = builder()) b->clear(true);
    gx::GameObject* game = all_game ? all_game.get() : gx::GameObject::Find(objects::kGamePanel);
    MainScript* controller = game && game->parent() ? game->parent()->GetComponent<MainScript>() : this;
    (controller ? controller : this)->refreshView();
    gd.isLock = false;
  }
  stopAndHide(StarDrop1.get());
  stopAndHide(StarDrop2.get());
  stopAndHide(effect.get());
  if (gx::GameObject* w = panelWin.get()) w->SetActive(false);
}

void MainScript::OnReplayClick() {
  GameData& gd = GameData::getInstance();
  if (!gd.isWin) return;
  GameManager::getInstance().playSfx("click");
  GameManager::getInstance().continueAfterWin();
  // The same level from its start: the board is built again from its line.
  if (gravenix* b = builder()) b->clear(true);
  refreshView();
  gd.isLock = false;
  stopAndHide(StarDrop1.get());
  stopAndHide(StarDrop2.get());
  stopAndHide(effect.get());
  if (gx::GameObject* w = panelWin.get()) w->SetActive(false);
}

void MainScript::buttonHandler(gx::GameObject* control) {
  GameManager::getInstance().playSfx("click");
  if (control && (control->name() == objects::kMainButton || control->name() == objects::kMenuButton))
    gx::Engine::get().loadScene(scenes::kMainMenu);
}

void MainScript::loadMainScene() { gx::Engine::get().loadScene(scenes::kMainMenu); }

void MainScript::loadLevelScene() {
  if (!GameData::getInstance().isLock) gx::Engine::get().loadScene(scenes::kMainMenu);
}

void MainScript::RateIt() {
  std::string link = Sevice::GetAppLink("", true);
  if (!link.empty()) gx::Platform::OpenURL(link);
}

void MainScript::onBackClick() { gx::Engine::get().loadScene(scenes::kMainMenu, gx::LoadSceneMode::Single); }

void MainScript::Update() {
  BackKey::poll();
  FocusWalk::poll();
  if (gx::Time::timeSinceLevelLoad() < static_cast<float>(time) || DecorHold::held()) return;
  time = static_cast<int>(std::floor(gx::Time::timeSinceLevelLoad())) + gx::Random::Range(2, 4);
  // Beside the menus the panel waits off screen; its cars would only crowd the menu's own street.
  if (gx::GameObject* g = all_game.get(); all_level && g && g->transform().localPosition().x != 0) return;
  spawnCar();
}

void MainScript::spawnCar() {
  if (cars.empty() || !road1) return;
  const gx::Prefab* tpl = ToyCar::pick(cars);
  if (!tpl) return;
  float roadY = road1->transform().position().y;
  gx::Vec3 from{5, roadY + gx::Random::Range(0.2f, 0.4f), 0};
  float seconds = static_cast<float>(gx::Random::Range(32, 35));
  gx::Vec3 to{-7, roadY + gx::Random::Range(0.2f, 0.4f), 0};
  ToyCar::drive(*tpl, from, 180.f, to, seconds);
}

}  // namespace gravenix
