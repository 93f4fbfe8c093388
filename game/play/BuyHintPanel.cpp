// Obtain-hints panel actions.
#include "game/play/BuyHintPanel.h"
#include "shell/ui/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/play/RewardedHint.h"
#include "game/progress/GameData.h"

namespace gravenix {

GX_REGISTER(BuyHintPanel) { t.method("watch", &BuyHintPanel::watch).method("close", &BuyHintPanel::close); }

namespace {
struct WatchHook {
  std::weak_ptr<const void> owner;
  std::function<void()> fn;
};
WatchHook& watchHook() {
  static WatchHook hook;
  return hook;
}
}  // namespace

void BuyHintPanel::setWatchVideo(const gx::Object& owner, std::function<void()> fn) {
  watchHook() = {owner.lifetime(), std::move(fn)};
}

void BuyHintPanel::clearWatchVideo() { watchHook() = {}; }

void BuyHintPanel::watch() {
  WatchHook& hook = watchHook();
  if (hook.fn && gx::ownerAlive(hook.owner)) {
    // A copy: the hook may replace itself, or destroy this panel, while it runs.
    auto fn = hook.fn;
    fn();
    return;
  }
  hook = {};
  RewardedHint::watch(*this);
}

void BuyHintPanel::OnEnable() {
  BackKey::push(this, &BuyHintPanel::close);
}

void BuyHintPanel::OnDisable() { BackKey::pop(this); }

void BuyHintPanel::close() {
  gameObject()->SetActive(false);
  GameData::getInstance().isLock = false;
}

}  // namespace gravenix
