// Obtain-hints panel actions.
#include "game/scripts/BuyHintPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/scripts/board/GameData.h"

namespace gravenix {

GX_REGISTER(BuyHintPanel) {}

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

bool BuyHintPanel::onMessage(const std::string& method, const std::string&) {
  if (method == "watch") watch();
  else if (method == "close") close();
  else return false;
  return true;
}

}  // namespace gravenix
