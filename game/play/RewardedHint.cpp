// Wiring the obtain-hints panel to the rewarded video and the hint reward.
#include "game/play/RewardedHint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/localize/Localize.h"
#include "game/play/BuyHintPanel.h"
#include "game/progress/GameManager.h"
#include "shell/ads/Ad_Rewand.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

bool RewardedHint::watch(BuyHintPanel& panel) {
  Ad_Rewand* ad = gx::GameObject::FindObjectOfType<Ad_Rewand>();
  gx::Ref<BuyHintPanel> owner(&panel);
  bool shown = ad && ad->ShowAd([] { GameManager::getInstance().makeReward(); }, {},
                                [owner] {
                                  if (BuyHintPanel* p = owner.get()) p->close();
                                });
  // A tap that does nothing reads as a broken button; the player is told instead.
  if (!shown) {
    gx::Log::info(ad ? "No rewarded video is ready yet; the player is told"
                     : "No rewarded video in this scene; the player is told");
    Toast::show(gx::Localize::text(kNotReady), gx::Color::white());
  }
  return shown;
}

}  // namespace gravenix
