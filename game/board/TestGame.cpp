// Stands in for the play controller in test scenes.
#include "game/board/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Graphic.h"
#include "game/board/gravenix.h"
#include "game/common/ObjectNames.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"

namespace gravenix {

GX_REGISTER(TestGame) {}

namespace {
gravenix* builder() {
  gx::GameObject* g = gx::GameObject::Find(objects::kBuilder);
  return g ? g->GetComponent<gravenix>() : nullptr;
}
}  // namespace

void TestGame::Awake() { GameManager::getInstance().init(); }

void TestGame::paint(gx::Color c) {
  for (auto* g : gameObject()->GetComponents<gx::Graphic>()) g->setColor(c);
}

void TestGame::OnMouseDown() {
  GameData& gd = GameData::getInstance();
  gd.isLock = false;
  paint({1, 1, 1, 1});
  gravenix* b = builder();
  if (b) b->clear(false);
  GameData::difficulty = 0;
  gd.cLevel = gx::Random::Range(0, GameData::totalLevel[0]);
  if (b) b->init();
}

void TestGame::win() {
  paint({1, 0, 0, 1});
  GameData::getInstance().isWin = true;
}

}  // namespace gravenix
