// Obtain-hints panel actions.
#include "game/play/BuyHintPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/progress/GameData.h"

namespace gravenix {

GX_REGISTER(BuyHintPanel) {
  t.method("watch", &BuyHintPanel::watch).method("close", &BuyHintPanel::close);
}

void BuyHintPanel::watch() {
  if (watchVideo) {
    watchVideo();
    return;
  }
  gx::Log::info("No rewarded video is available yet");
}

void BuyHintPanel::close() {
  gameObject()->SetActive(false);
  GameData::getInstance().isLock = false;
}


}  // namespace gravenix
