// The win pop-up's appearance steps and its review request.
#include "game/menu/WinPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/review/LocalReviewService.h"
#include "engine/review/ReviewService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/RankListOpener.h"
#include "game/menu/WinCaption.h"
#include "game/progress/GameData.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/ui/BackKey.h"

namespace gravenix {

GX_REGISTER(WinPopup) {
  t.field("btnNext", &WinPopup::btnNext).field("text", &WinPopup::text).field("effect", &WinPopup::effect);
  t.method("onShowRanking", &WinPopup::onShowRanking);
}

std::string WinPopup::caption(int cLevel) { return youArePassLevelText() + " " + std::to_string(cLevel + 1); }

void WinPopup::OnEnable() {
  if (gx::Button* b = btnNext.get()) b->interactable = true;
  AudioMasterManager::Shot("win");
  if (gx::ParticleSystem* e = effect.get()) {
    e->gameObject()->SetActive(true);
    e->Play();
  }
  if (gx::Text* t = text.get()) t->text = caption(GameData::getInstance().cLevel);
  requestReview();
}

void WinPopup::requestReview() {
  shownAt_ = gx::Time::realtimeSinceStartup();
  // Both answers are tied to the pop-up: one that comes back after its scene is gone is dropped.
  gx::ReviewService::Owner owner = lifetime();
  gx::Ref<WinPopup> self(this);
  gx::ReviewService::get().RequestReviewFlow(owner, [self](const gx::ReviewRequest& r) {
    if (r.isError || !r.info) return;  // the store said no; nothing to tell the player
    if (WinPopup* w = self.get(); w && w->isActiveAndEnabled()) w->StartCoroutine(w->launchWhenSettled(*r.info));
  });
}

gx::Routine WinPopup::launchWhenSettled(gx::ReviewInfo info) {
  // A sheet must never land on the card while its buttons are still arriving under the player's finger.
  const float left = kSettleSeconds - static_cast<float>(gx::Time::realtimeSinceStartup() - shownAt_);
  if (left > 0) co_await gx::WaitForSecondsRealtime{left};
  gx::ReviewService::get().LaunchReviewFlow(info, lifetime(), [] {});
  // The stand-in's sheet is a layer over the card: the back key says "Not now" to it.
  if (gx::GameObject* sheet = gx::LocalReviewService::instance().sheet())
    if (auto* canvas = sheet->GetComponent<gx::Canvas>())
      BackKey::push(canvas, [] { gx::LocalReviewService::instance().dismissSheet(); });
}

void WinPopup::onShowRanking() { openRankList(-1); }

}  // namespace gravenix
