// Starts a test play of the editor's level each time its object is enabled.
#include "game/board/EditorTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Text.h"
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

namespace {
// The test half's one line of words: the hint while playing, the result once won.
void setCaption(gx::GameObject* half, const std::string& text) {
  if (gx::GameObject* c = half ? half->findChild(objects::kTestCaption) : nullptr)
    if (auto* t = c->GetComponent<gx::Text>()) t->setText(text);
}
}  // namespace

void EditorTest::OnEnable() {
  GameManager::getInstance().init();
  GameData& gd = GameData::getInstance();
  LevelCheck level = Board::checkNode(gd.testData);
  if (!level.ok()) {
    gx::Log::error("The editor's test level is not playable (" + level.error + "); the board is left as it was");
    return;
  }
  gd.isLock = false;
  gd.isWin = false;
  setCaption(gameObject(), gx::Localize::text("TestPlayHint"));
  gx::GameObject* g = gx::GameObject::Find(objects::kBuilder);
  gravenix* b = g ? g->GetComponent<gravenix>() : nullptr;
  if (b) b->clear(false);
  gd.isTesting = true;
  if (b) b->init();
}

std::string EditorTest::winLine(int moves, int par) {
  if (par <= 0) return gx::Localize::text("WellDone");
  return gx::Localize::format("EditorSolved", {std::to_string(moves), std::to_string(par)});
}

void EditorTest::win() {
  for (auto* gr : gameObject()->GetComponents<gx::Graphic>()) gr->setColor({1, 0, 0, 1});
  GameData::getInstance().isWin = true;
  const Board& board = Board::current();
  setCaption(gameObject(), winLine(board.moves(), board.par()));
  // The designer may watch our solver's answer to the level just made.
  gx::SendMessage(gameObject(), "offerSolution");
}

}  // namespace gravenix
