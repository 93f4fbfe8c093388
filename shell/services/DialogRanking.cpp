// Opening leaderboards from the leaderboard dialog, with the "Need Login" prompt for a signed-out player.
#include "shell/services/DialogRanking.h"
#include "shell/ui/BackKey.h"

#include <optional>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/social/Social.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/language/WordId.h"
#include "shell/links/Sevice.h"
#include "shell/services/GooglePlayGame.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

GX_REGISTER(DialogRanking) {
  t.field("canDestroy", &DialogRanking::canDestroy)
      .field("anim_Show", &DialogRanking::anim_Show)
      .field("anim_Hide", &DialogRanking::anim_Hide)
      .method("CloseClick", &DialogRanking::CloseClick)
      .method("showLevelEasy", &DialogRanking::showLevelEasy)
      .method("showLevelMedium", &DialogRanking::showLevelMedium)
      .method("showLevelHard", &DialogRanking::showLevelHard)
      .method("showAchievement", &DialogRanking::showAchievement);
}

namespace {
std::optional<DialogRanking::Boards>& boardState() {
  static std::optional<DialogRanking::Boards> b;
  return b;
}
}  // namespace

DialogRanking::Boards DialogRanking::loadBoards(const std::string& resourcePath) {
  Boards b;
  auto res = gx::Resources::loadText(resourcePath);
  auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
  const gx::Json* boards = nullptr;
  if (cfg && cfg->is_object())
    if (auto it = cfg->find("boards"); it != cfg->end() && it->is_object()) boards = &*it;
  if (!boards) {
    gx::Log::warning("DialogRanking: '" + resourcePath + "' has no \"boards\"; the board buttons open nothing");
    return b;
  }
  auto read = [&](const char* key, std::string& out) {
    auto it = boards->find(key);
    if (it != boards->end() && it->is_string() && !it->get<std::string>().empty())
      out = it->get<std::string>();
    else
      gx::Log::warning(std::string("DialogRanking: no board id for \"") + key + "\"");
  };
  read("easy", b.easy);
  read("medium", b.medium);
  read("hard", b.hard);
  return b;
}

const DialogRanking::Boards& DialogRanking::boards() {
  if (!boardState()) boardState() = loadBoards();
  return *boardState();
}
void DialogRanking::setBoards(Boards b) { boardState() = std::move(b); }
void DialogRanking::resetForTests() { boardState().reset(); }

void DialogRanking::ShowDialog() {
  gx::GameObject* ui = gx::GameObject::Find(kParent);
  if (!ui) return;
  auto prefab = gx::Resources::loadTemplate(kTemplate);
  if (!prefab) {
    gx::Log::warning(std::string("DialogRanking: template \"") + kTemplate + "\" is missing; nothing shown");
    return;
  }
  // Named as the template, so scenes and the driver find it by that name.
  if (gx::GameObject* d = gx::Instantiate(prefab, ui)) d->setName("DialogRanking");
}

void DialogRanking::reportScore(const std::string& id, std::int64_t score) { GooglePlayGame::ReportScore(id, score); }
void DialogRanking::unlockAchievements(const std::string& id) { GooglePlayGame::AchievementsUnlock(id); }

void DialogRanking::play(const std::string& clip, bool showing) {
  if (auto* anim = gameObject()->GetComponent<gx::Animation>(); anim && anim->Play(clip)) return;
  gx::FluentTween::Kill(gameObject());
  const float t = CommonLib_ToastandDialog::durationAnimDialog;
  if (showing) {
    gameObject()->transform().setLocalScale({0.85f, 0.85f, 1});
    gx::DOScale(gameObject(), 1.f, t).SetEase(gx::Ease::OutBack).SetUpdate(true);
    return;
  }
  if (auto* group = gameObject()->GetComponent<gx::CanvasGroup>())
    gx::DOFade(static_cast<gx::Fadeable*>(group), 0.f, t).SetUpdate(true);
}

void DialogRanking::Start() {
  play(anim_Show, true);
  BackKey::push(this, &DialogRanking::CloseClick);

  Sevice::isDialogRateShow = true;
}

void DialogRanking::CloseClick() {
  if (closing_) return;
  closing_ = true;
  BackKey::pop(this);
  gx::Time::setTimeScale(1);
  play(anim_Hide, false);
  Sevice::isDialogRateShow = false;
  if (canDestroy)
    StartCoroutine(destroyLater());
  else
    StartCoroutine(hideLater());
}

gx::Routine DialogRanking::destroyLater() {
  co_await gx::WaitForSecondsRealtime{0.5f};
  gx::Destroy(gameObject());
}

gx::Routine DialogRanking::hideLater() {
  gx::Time::setTimeScale(1);
  // Real time: over the pause dialog, which holds game time stopped, the hide must still end.
  co_await gx::WaitForSecondsRealtime{0.5f};
  closing_ = false;
  gameObject()->SetActive(false);
}

void DialogRanking::showLevelEasy() { showBoard(boards().easy); }
void DialogRanking::showLevelMedium() { showBoard(boards().medium); }
void DialogRanking::showLevelHard() { showBoard(boards().hard); }
void DialogRanking::showAchievement() {}

void DialogRanking::showBoard(const std::string& name) {
  if (GooglePlayGame::isAuthenticated()) {
    GooglePlayGame::ShowRanking(name, this);
    return;
  }
  gx::Ref<DialogRanking> self(this);
  DialogConfirm::show(
      word("NeedLogin"), word("NeedLoginText"), false,
      [self, name] {
        // A leaderboard dialog closed meanwhile means the player no longer wants the board.
        DialogRanking* owner = self.get();
        if (!owner) return;
        gx::Social::authenticateLocalUser(owner->lifetime(), [self, name](bool ok) {
          if (ok) {
            Toast::show(word("ConnectSuccessful"), gx::Color::white());
            if (DialogRanking* d = self.get()) GooglePlayGame::ShowRanking(name, d);
          } else {
            Toast::show(word("ConnectFailed"), gx::Color::white());
          }
        });
      },
      nullptr, word("LoginCaption"), 2, 1, std::nullopt, 2, 2);
}

}  // namespace gravenix
