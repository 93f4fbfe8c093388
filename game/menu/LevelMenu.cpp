// The level chooser: builds the level buttons once, then re-parents, recolours and re-locks them per difficulty.
#include "game/menu/LevelMenu.h"
#include "shell/ui/BackKey.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/tween/ArgTween.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"
#include "game/menu/NextLevel.h"
#include "game/play/MainScript.h"
#include "game/play/MovePanel.h"
#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/GameManager.h"
#include "game/text/Localization.h"
#include "shell/promo/MainMenuAds.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

namespace {
float parseFloat(const std::string& s) {
  float v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
}  // namespace

GX_REGISTER(LevelMenu) {
  t.field("mainContainer", &LevelMenu::mainContainer)
      .field("btnParent", &LevelMenu::btnParent)
      .field("moveX", &LevelMenu::moveX)
      .field("moveY", &LevelMenu::moveY)
      .field("levelButton", &LevelMenu::levelButton)
      .field("mask", &LevelMenu::mask)
      .field("enableLock", &LevelMenu::enableLock);
  t.method("selectDifficulty", [](LevelMenu& m, const std::string& a) { m.selectDifficulty(gx::GameObject::Find(a)); })
      .method("chooseDiff", &LevelMenu::chooseDiff)
      .method("clickLevel", [](LevelMenu& m, const std::string& a) { m.clickLevel(gx::GameObject::Find(a)); })
      .method("continueLevel", &LevelMenu::continueLevel)
      .method("backMain", &LevelMenu::backMain)
      .method("showLevels", &LevelMenu::showLevels)
      .method("refreshLevel", &LevelMenu::refreshLevel)
      .method("loadGameScene", &LevelMenu::loadGameScene)
      .method("loadMainScene", &LevelMenu::loadMainScene)
      .method("fadeIn", &LevelMenu::fadeIn)
      .method("fadeOut", &LevelMenu::fadeOut)
      .method("fadeInOver", &LevelMenu::fadeInOver)
      .method("fadeOutOver", &LevelMenu::fadeOutOver)
      .method("OnUpdateTween", [](LevelMenu& m, const std::string& a) { m.OnUpdateTween(parseFloat(a)); });
}

namespace {
using gx::ArgTween;

// Finds a descendant by name, inactive ones included: the container is switched on only once set up.
gx::GameObject* findBelow(gx::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (auto& c : root->children()) {
    if (c->name() == name) return c.get();
    if (gx::GameObject* g = findBelow(c.get(), name)) return g;
  }
  return nullptr;
}

// A level button's number text, shown or hidden.
gx::Text* numberText(gx::GameObject* button) {
  if (!button) return nullptr;
  if (gx::GameObject* t = button->findChild(objects::kLevelNumber)) return t->GetComponent<gx::Text>();
  return button->GetComponentInChildren<gx::Text>(true);
}

void setChildText(const char* name, const std::string& text) {
  if (gx::GameObject* g = gx::GameObject::Find(name))
    if (auto* t = g->GetComponentInChildren<gx::Text>(true)) t->text = text;
}

void unlock() { GameData::getInstance().isLock = false; }

// Counters are loaded unchecked; a negative one from a broken store must not lock the first level too.
int levelPassOf(int d) {
  const auto& lp = GameData::getInstance().levelPass;
  return d >= 0 && d < static_cast<int>(lp.size()) ? std::max(0, lp[static_cast<size_t>(d)]) : 0;
}

void playClick() { GameManager::getInstance().playSfx("click"); }
}  // namespace

int LevelMenu::difficultyOf(const std::string& buttonName) {
  for (size_t d = 0; d < kDifficultyButtons.size(); ++d)
    if (buttonName == kDifficultyButtons[d]) return static_cast<int>(d);
  return -1;
}

MainScript* LevelMenu::controller(gx::GameObject* game) {
  return game && game->parent() ? game->parent()->GetComponent<MainScript>() : nullptr;
}

void LevelMenu::OnEnable() {
  difficultPanel = gx::GameObject::Find(objects::kDifficultyPanel);
  middleKnown_ = false;
  gx::GameObject* container = gx::GameObject::Find(objects::kLevelContainer);
  mainContainer = container ? container : findBelow(gameObject(), objects::kLevelContainer);
  all_mainMenu = gx::GameObject::Find(objects::kMainMenuPanel);
  all_level = gx::GameObject::Find(objects::kLevelPanel);
  all_game = gx::GameObject::Find(objects::kGamePanel);
  if (gx::GameObject* p = gameObject()->parent())
    if (auto* rt = p->GetComponent<gx::RectTransform>()) {
      gx::Vec3 c[4];
      rt->GetLocalCorners(c);
      std::copy(c, c + 4, corners.begin());
      moveX = corners[3].x - corners[0].x;
      moveY = corners[3].y - corners[1].y;
    }
  if (all_mainMenu) {
    gx::Vec3 p = transform().localPosition();
    transform().setLocalPosition({moveX, p.y, 0});
  }
}

void LevelMenu::Start() {
  GameManager::getInstance().init();
  GameData& gd = GameData::getInstance();
  gd.resetData();
  if (Localization::IsInstance() || gx::GameObject::FindObjectOfType<Localization>())
    if (Localization* loc = Localization::Instance()) loc->SetLanguage(gd.GetSystemLaguage());
  if (gx::GameObject::Find(objects::kGamePanel)) return;
  gx::Engine::get().loadScene(scenes::kGame, gx::LoadSceneMode::Additive);
  for (const char* name : kDifficultyButtons) setChildText(name, Localization::Get(name));
  setChildText(objects::kChooserTitle, Localization::Get("levelTitle"));
  // On its own the chooser shows at once; under the main menu it waits for the press that slides it in.
  if (!all_mainMenu) ensureButtons();
  // The continue button sits in the container, which is switched on only after this.
  gx::GameObject* confirm = gx::GameObject::Find(objects::kContinueButton);
  if (!confirm) confirm = findBelow(gameObject(), objects::kContinueButton);
  if (confirm)
    if (auto* t = confirm->GetComponentInChildren<gx::Text>(true)) t->text = Localization::Get("continue");
  refreshCard();
  if (gx::GameObject* c = mainContainer.get()) c->SetActive(true);
}

void LevelMenu::ensureButtons() {
  if (buttonsBuilt_) return;
  buttonsBuilt_ = true;
  buildButtons();
}

LevelMenu::Progress LevelMenu::progressOf(int d) {
  Progress p;
  if (!GameData::isValidDifficulty(d)) return p;
  GameData& gd = GameData::getInstance();
  p.total = GameData::totalLevel[static_cast<size_t>(d)];
  if (d >= static_cast<int>(gd.levelStates.size())) return p;
  const std::vector<int>& states = gd.levelStates[static_cast<size_t>(d)];
  for (int i = 0; i < p.total && i < static_cast<int>(states.size()); ++i)
    if (states[static_cast<size_t>(i)] == 1) {
      ++p.solved;
      p.stars += BestResult::stars(d, i);
    }
  return p;
}

void LevelMenu::refreshCard() {
  GameData::getInstance().resetData();
  for (size_t d = 0; d < kDifficultyButtons.size(); ++d) {
    gx::GameObject* b = gx::GameObject::Find(kDifficultyButtons[d]);
    if (!b) continue;
    const Progress p = progressOf(static_cast<int>(d));
    if (gx::GameObject* c = b->findChild("count"))
      if (auto* t = c->GetComponent<gx::Text>()) t->setText(std::to_string(p.solved) + " / " + std::to_string(p.total));
    if (gx::GameObject* row = b->findChild("starCount"))
      if (gx::GameObject* n = row->findChild("number"))
        if (auto* t = n->GetComponent<gx::Text>()) t->setText(std::to_string(p.stars));
  }
}

void LevelMenu::refuseLocked(gx::GameObject* button, int openLevel) {
  GameManager::getInstance().playSfx("locked");
  // The lock shakes rather than the button: the grid's layout owns the button's place.
  gx::GameObject* lock = button ? button->findChild(objects::kLevelLock) : nullptr;
  if (lock && !gx::FluentTween::IsTweening(lock)) gx::DOShakePosition(lock, 0.35f, 9.f, 14, 0.f).SetUpdate(true);
  Toast::show(gx::Localize::format("LevelLocked", {std::to_string(openLevel + 1)}));
}

void LevelMenu::buildButtons() {
  gx::GameObject* tpl = levelButton.get();
  if (!tpl) {
    gx::Log::warning("LevelMenu: no level button template is set; no levels to choose");
    return;
  }
  gx::GameObject* parent = tpl->parent();
  if (parent) parent->transform().setLocalScale({1, 1, 1});
  const int count = *std::max_element(GameData::totalLevel.begin(), GameData::totalLevel.end());
  buttonArray.clear();
  buttonArray.reserve(static_cast<size_t>(count));
  gx::Ref<LevelMenu> self(this);
  // Read the template once and wake each copy already active: copying the live template 250 times
  // would write it out again for every copy.
  gx::Prefab copy{"levelButton", gx::serializeObject(*tpl)};
  copy.data["active"] = true;
  for (int n = 1; n <= count; ++n) {
    gx::GameObject* b = gx::Instantiate(copy, parent);
    if (!b) continue;
    btnParent = b->parent();
    buttonArray.emplace_back(b);
    if (gx::Text* t = numberText(b)) {
      t->text = std::to_string(n);
      t->fontSize = n < 100 ? 33 : 25;
    }
    b->setName(objects::kLevelButtonPrefix + std::to_string(n));
    if (auto* button = b->GetComponent<gx::Button>()) {
      gx::Ref<gx::GameObject> ref(b);
      button->onClick.addListener(*this, [self, ref] {
        if (LevelMenu* m = self.get(); m && ref) m->clickLevel(ref.get());
      });
    }
    if (gx::GameObject* lock = b->findChild(objects::kLevelLock)) lock->SetActive(false);
  }
}

void LevelMenu::showBestStars(gx::GameObject* button, int stars) {
  gx::GameObject* row = button->findChild("stars");
  if (!row) return;
  // A level solved before results were kept has no stars to show, only its solved colour.
  row->SetActive(stars > 0);
  for (int i = 0; i < 3; ++i)
    if (gx::GameObject* s = row->findChild("star" + std::to_string(i)))
      if (auto* img = s->GetComponent<gx::Image>())
        img->sprite =
            gx::Resources::loadSprite(i < stars ? "gravenix/ui/icon_star_gold" : "gravenix/ui/icon_star_empty_grey");
}

void LevelMenu::refreshButtons() {
  ensureButtons();
  GameData& gd = GameData::getInstance();
  gd.resetData();
  const int d = GameData::isValidDifficulty(GameData::difficulty) ? GameData::difficulty : 0;
  const int p = levelPassOf(d);
  const int total = GameData::totalLevel[static_cast<size_t>(d)];
  // A difficulty solved to its last level says so, as the game panel's win does, and its continue button
  // leads on to the next difficulty instead of a level already solved.
  const Progress done = progressOf(d);
  const bool complete = done.total > 0 && done.solved >= done.total;
  offerNext_ = complete && GameData::isValidDifficulty(d + 1);
  setChildText(objects::kChooserTitle,
               gx::Localize::format(complete ? "DifficultyComplete" : "ChooseLevelOf", {MovePanel::difficultyName(d)}));
  gx::GameObject* confirm = findBelow(gameObject(), objects::kContinueButton);
  if (auto* t = confirm ? confirm->GetComponentInChildren<gx::Text>(true) : nullptr)
    t->text = offerNext_ ? gx::Localize::format("NextDifficultyButton", {MovePanel::difficultyName(d + 1)})
                         : Localization::Get("continue");
  const std::vector<int>* states =
      d < static_cast<int>(gd.levelStates.size()) ? &gd.levelStates[static_cast<size_t>(d)] : nullptr;
  for (size_t idx = 0; idx < buttonArray.size(); ++idx) {
    gx::GameObject* b = buttonArray[idx].get();
    if (!b) continue;
    const int i = static_cast<int>(idx);
    if (enableLock) {
      if (gx::GameObject* lock = b->findChild(objects::kLevelLock)) lock->SetActive(i > p);
      if (gx::Text* t = numberText(b)) t->gameObject()->SetActive(i <= p);
    }
    if (i < total) {
      if (gx::GameObject* grid = btnParent.get(); grid && b->parent() != grid) b->setParent(grid, false);
      b->SetActive(true);
      const bool solved = states && idx < states->size() && (*states)[idx] == 1;
      const bool open = !enableLock || i <= p;
      if (auto* img = b->GetComponent<gx::Image>()) img->tint = solved ? kSolved : open ? kOpen : kUnsolved;
      showBestStars(b, solved ? BestResult::stars(d, i) : 0);
      if (gx::GameObject* mark = b->findChild("inProgress")) mark->SetActive(open && SavedPlay::inProgress(d, i));
    } else {
      b->setParent(nullptr, false);
      b->SetActive(false);
    }
  }
}

void LevelMenu::selectDifficulty(gx::GameObject* g) {
  GameData& gd = GameData::getInstance();
  if (gd.isLock) return;
  playClick();
  if (int d = g ? difficultyOf(g->name()) : -1; d >= 0) GameData::difficulty = d;
  // The refresh clears the play flags, the input lock among them; it runs first so that the lock the
  // slide sets holds until the slide ends.
  refreshButtons();
  gd.isLock = true;
  if (gx::GameObject* dp = difficultPanel.get()) {
    shownPosition();
    float y = dp->transform().localPosition().y;
    ArgTween::MoveTo(dp, ArgTween::Hash("islocal", true, "y", y + moveY, "delay", 0, "easetype", "linear", "time", 0.5f,
                                        "OnComplete", unlock));
  } else {
    unlock();
  }
}

void LevelMenu::chooseDiff() {
  GameData& gd = GameData::getInstance();
  if (gd.isLock) return;
  gx::GameObject* dp = difficultPanel.get();
  if (!dp) return;
  gd.isLock = true;
  refreshCard();
  ArgTween::MoveTo(dp, ArgTween::Hash("islocal", false, "position", shownPosition(), "delay", 0, "easetype", "linear",
                                      "time", 0.4f, "OnComplete", unlock));
}

void LevelMenu::clickLevel(gx::GameObject* tbtn) {
  GameData& gd = GameData::getInstance();
  if (gd.isLock) return;
  playClick();
  gx::Text* t = numberText(tbtn);
  if (!t) return;
  int n = 0;
  const std::string& s = t->text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) return;
  const int i = n - 1;
  const int d = GameData::difficulty;
  if (!GameData::isValidLevel(d, i)) return;
  if (enableLock && i > levelPassOf(d)) {
    refuseLocked(tbtn, levelPassOf(d));
    return;
  }
  gd.cLevel = i;
  gd.isLock = true;

  gx::GameObject* game = gx::GameObject::Find(objects::kGamePanel);
  all_game = game;
  if (!game) {
    // The game scene is added a frame after the chooser starts; a press before then only clicks.
    gx::Log::warning("LevelMenu: no game panel 'all_game' to open level " + std::to_string(n) + " on");
    unlock();
    return;
  }
  const gx::Vec3 gameTarget{0, game->transform().localPosition().y, 0};
  const gx::Vec3 levelTarget{-moveX, transform().localPosition().y, 0};
  gx::Ref<LevelMenu> self(this);
  gx::Ref<gx::GameObject> gameRef(game);
  if (MainScript* m = controller(game)) m->refreshView();
  if (!self || !gameRef) return;
  pushGameLayer(controller(game));

  ArgTween::MoveTo(gameObject(),
                   ArgTween::Hash("islocal", true, "position", levelTarget, "delay", 0, "easetype", "easeOutBounce",
                                  "time", 1.0f, "OnComplete", [self, gameRef, gameTarget, levelTarget] {
                                    if (MainScript* m = controller(gameRef.get())) m->init();
                                    if (gx::GameObject* g = gameRef.get()) g->transform().setLocalPosition(gameTarget);
                                    if (LevelMenu* lm = self.get()) {
                                      lm->transform().setLocalPosition(levelTarget);
                                      lm->restBehindGame();
                                    }
                                    unlock();
                                  }));
  ArgTween::MoveTo(game, ArgTween::Hash("islocal", true, "position", gameTarget, "delay", 0, "easetype",
                                        "easeOutBounce", "time", 1.0f, "OnComplete", [] {}));
}

void LevelMenu::continueLevel() {
  GameData& gd = GameData::getInstance();
  if (offerNext_) {
    if (gd.isLock) return;
    playClick();
    GameData::difficulty = GameData::difficulty + 1;
    refreshButtons();
    return;
  }
  gd.cLevel = continueLevelOf(gd.levelPass, GameData::difficulty);
  gd.isLock = true;
  gx::Ref<gx::GameObject> gameRef(gx::GameObject::Find(objects::kGamePanel));
  all_game = gameRef;
  pushGameLayer(controller(gameRef.get()));
  gx::Ref<LevelMenu> self(this);
  ArgTween::MoveTo(gameObject(), ArgTween::Hash("islocal", true, "x", -moveX, "delay", 0, "easetype", "easeOutBounce",
                                                "time", 1.0f, "OnComplete", [self, gameRef] {
                                                  if (MainScript* m = controller(gameRef.get())) m->init();
                                                  if (LevelMenu* lm = self.get()) lm->restBehindGame();
                                                  unlock();
                                                }));
  if (gx::GameObject* game = gameRef.get())
    ArgTween::MoveTo(game, ArgTween::Hash("islocal", true, "x", 0, "delay", 0, "easetype", "easeOutBounce", "time",
                                          1.0f, "OnComplete", unlock));
}

void LevelMenu::restBehindGame() {
  // Once the game panel covers the screen the chooser never slides back (leaving a level loads the main menu
  // afresh), yet its 250 buttons and their star rows would still be laid out every frame. It is beside the
  // screen by now, so switching it off shows nothing.
  gameObject()->SetActive(false);
}

void LevelMenu::restMainMenu(gx::GameObject* menu) {
  // The main menu waits beside the screen while the chooser shows; its title and buttons need no layout
  // there. The cross-promotion list stays on: switching it on again would replay its entrance.
  if (!menu) return;
  for (auto& c : menu->children())
    if (c->activeSelf() && !c->GetComponent<MainMenuAds>()) {
      c->SetActive(false);
      restingMenu.emplace_back(c.get());
    }
}

void LevelMenu::wakeMainMenu() {
  for (auto& r : restingMenu)
    if (gx::GameObject* c = r.get()) c->SetActive(true);
  restingMenu.clear();
}

void LevelMenu::pushLevelsLayer() {
  // Beside the main menu the chooser is a panel over it: the back key slides it away as its back button does.
  gx::Ref<LevelMenu> self(this);
  BackKey::push(this, [self] {
    LevelMenu* lm = self.get();
    if (!lm) return;
    // Mid-slide the press is spent on nothing, and the chooser stays the top layer.
    if (GameData::getInstance().isLock)
      lm->pushLevelsLayer();
    else
      lm->backMain();
  });
}

void LevelMenu::pushGameLayer(MainScript* m) {
  // The game panel slid in over the chooser: the back key leaves the level as its menu button does.
  if (!m) return;
  gx::Ref<MainScript> ref(m);
  BackKey::push(m, [ref] {
    MainScript* c = ref.get();
    if (!c) return;
    // A block or panel sliding holds the press; a won level may always be left.
    if (GameData::getInstance().isLock && !GameData::getInstance().isWin)
      pushGameLayer(c);
    else
      c->loadMainScene();
  });
}

void LevelMenu::backMain() {
  BackKey::pop(this);
  playClick();
  gx::GameObject* menu = all_mainMenu.get();
  if (!menu) {
    fadeIn(scenes::kMainMenu);
    return;
  }
  wakeMainMenu();
  const gx::Vec3 mainTarget{0, menu->transform().localPosition().y, 0};
  const gx::Vec3 levelTarget{moveX, transform().localPosition().y, 0};
  GameData::getInstance().isLock = true;
  gx::Ref<LevelMenu> self(this);
  gx::Ref<gx::GameObject> menuRef(menu);
  ArgTween::MoveTo(
      menu, ArgTween::Hash("islocal", true, "position", mainTarget, "delay", 0, "easetype", "easeOutBounce", "time",
                           1.0f, "OnComplete", [self, menuRef, mainTarget, levelTarget] {
                             unlock();
                             if (gx::GameObject* m = menuRef.get()) m->transform().setLocalPosition(mainTarget);
                             if (LevelMenu* lm = self.get()) lm->transform().setLocalPosition(levelTarget);
                           }));
  ArgTween::MoveTo(gameObject(), ArgTween::Hash("islocal", true, "position", levelTarget, "delay", 0, "easetype",
                                                "easeOutBounce", "time", 1.0f, "OnComplete", [] {}));
}

void LevelMenu::showLevels() {
  GameData& gd = GameData::getInstance();
  gx::GameObject* menu = all_mainMenu.get();
  if (gd.isLock || !menu) return;
  playClick();
  const gx::Vec3 mainTarget{-moveX, menu->transform().localPosition().y, 0};
  const gx::Vec3 levelTarget{0, transform().localPosition().y, 0};
  gd.isLock = true;
  ensureButtons();
  pushLevelsLayer();
  gx::Ref<LevelMenu> self(this);
  gx::Ref<gx::GameObject> menuRef(menu);
  ArgTween::MoveTo(gameObject(),
                   ArgTween::Hash("islocal", true, "position", levelTarget, "delay", 0, "easetype", "easeOutBounce",
                                  "time", 1.0f, "OnComplete", [self, menuRef, mainTarget, levelTarget] {
                                    unlock();
                                    if (gx::GameObject* m = menuRef.get()) m->transform().setLocalPosition(mainTarget);
                                    if (LevelMenu* lm = self.get()) {
                                      lm->transform().setLocalPosition(levelTarget);
                                      lm->restMainMenu(menuRef.get());
                                    }
                                  }));
  ArgTween::MoveTo(menu, ArgTween::Hash("islocal", true, "position", mainTarget, "delay", 0, "easetype",
                                        "easeOutBounce", "time", 1.0f, "OnComplete", [] {}));
}

void LevelMenu::refreshLevel() {
  if (gx::GameObject* dp = difficultPanel.get()) {
    gx::Vec3 p = dp->transform().position();
    dp->transform().setPosition({p.x, shownPosition().y, 0});
  }
  refreshCard();
  unlock();
}

gx::Vec3 LevelMenu::shownPosition() {
  // Before the card was ever sent away it stands where it is shown.
  if (!middleKnown_)
    if (gx::GameObject* dp = difficultPanel.get()) {
      middlestart = dp->transform().position();
      middleKnown_ = true;
    }
  return middlestart;
}

void LevelMenu::loadGameScene() { gx::Engine::get().loadScene(scenes::kGame); }

void LevelMenu::loadMainScene() { gx::Engine::get().loadScene(scenes::kMainMenu); }

void LevelMenu::fadeIn(const std::string& sceneName) {
  gx::Image* m = mask.get();
  if (!m || m->gameObject()->activeSelf()) return;
  m->gameObject()->SetActive(true);
  m->tint = {0, 0, 0, 0};
  ArgTween::ValueTo(m->gameObject(),
                    ArgTween::Hash("ignoretimescale", true, "from", 0, "to", 1, "time", 1, "onupdate", "OnUpdateTween",
                                   "onupdatetarget", gameObject(), "oncomplete", "fadeInOver", "oncompleteparams",
                                   sceneName, "oncompletetarget", gameObject()));
}

void LevelMenu::OnUpdateTween(float value) {
  if (gx::Image* m = mask.get()) m->tint = {0, 0, 0, value};
}

void LevelMenu::fadeInOver(const std::string& sceneName) {
  gx::Engine::get().loadScene(sceneName);
  unlock();
}

void LevelMenu::fadeOut() {
  gx::Image* m = mask.get();
  if (!m) return;
  m->gameObject()->SetActive(true);
  m->tint = {0, 0, 0, 1};
  ArgTween::ValueTo(m->gameObject(), ArgTween::Hash("ignoretimescale", true, "from", 1, "to", 0, "time", 1, "onupdate",
                                                    "OnUpdateTween", "onupdatetarget", gameObject(), "oncomplete",
                                                    "fadeOutOver", "oncompletetarget", gameObject()));
}

void LevelMenu::fadeOutOver() {
  if (gx::Image* m = mask.get()) m->gameObject()->SetActive(false);
}

}  // namespace gravenix
