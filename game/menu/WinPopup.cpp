// The win pop-up's appearance steps and its review request.
#include "game/menu/WinPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/review/ReviewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/RankListOpener.h"
#include "game/menu/WinCaption.h"
#include "game/progress/GameData.h"
#include "shell/audio/AudioMasterManager.h"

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
  // Both answers are tied to the pop-up: one that comes back after its scene is gone is dropped.
  gx::ReviewService::Owner owner = lifetime();
  gx::ReviewService::get().RequestReviewFlow(owner, [owner](const gx::ReviewRequest& r) {
    if (r.isError || !r.info) return;  // the store said no; nothing to tell the player
    gx::ReviewService::get().LaunchReviewFlow(*r.info, owner, [] {});
  });
}

void WinPopup::onShowRanking() { openRankList(-1); }

}  // namespace gravenix
