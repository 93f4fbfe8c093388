// Starts a test play of the editor's level each time its object is enabled.
#include "game/board/EditorTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Graphic.h"
#include "game/board/Board.h"
#include "game/board/gravenix.h"
#include "game/common/ObjectNames.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"

namespace gravenix {

// On enable, checks the level held in the game record, then clears the builder's board and has it
// built again in test mode. The check comes before any flag or the board is touched, so a refused
// level changes neither. win() records the win and paints this object's graphics red.
GX_REGISTER(EditorTest) {}

void EditorTest::OnEnable() {
  GameManager::getInstance().init();
  GameData& gd = GameData::getInstance();
  LevelCheck level = Board::checkNode(gd.testData);
  if (!level.ok()) {
    gx::Log::error("The editor's test level is not playable (" + level.error + "); the board is left as it was");
    return;
  }
  gd.isLock = false;
  gx::GameObject* g = gx::GameObject::Find(objects::kBuilder);
  gravenix* b = g ? g->GetComponent<gravenix>() : nullptr;
  if (b) b->clear(false);
  // Must be on before init(): buildPuzzle() swaps in testData only while it is set.
  gd.isTesting = true;
  if (b) b->init();
}

void EditorTest::win() {
  for (auto* gr : gameObject()->GetComponents<gx::Graphic>()) gr->setColor({1, 0, 0, 1});
  GameData::getInstance().isWin = true;
}

}  // namespace gravenix
