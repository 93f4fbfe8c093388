// Board building: measure the frame, read the level, place scaled blocks and the exit marker.
#include "game/board/gravenix.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/GravenixData.h"
#include "game/common/ObjectNames.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"

namespace gravenix {

GX_REGISTER(gravenix) {
  t.field("myGridWidth", &gravenix::myGridWidth)
      .field("gridContainer", &gravenix::gridContainer)
      .field("blockframe", &gravenix::blockframe);
  t.method("init", &gravenix::init).method("clear", [](gravenix& g, const std::string& a) { g.clear(a == "true"); });
}

void gravenix::Awake() { GameManager::getInstance().init(); }

namespace {
gx::Json nextLine() {
  GameData& gd = GameData::getInstance();
  if (gd.isTesting) return gd.testData;
  if (auto day = DailyPuzzle::playing()) return DailyPuzzle::levelFor(*day);
  return loadCurrentLevel();
}

bool refuse(const LevelCheck& next) {
  if (next.ok()) return false;
  const GameData& gd = GameData::getInstance();
  std::string which =
      gd.isTesting                ? std::string("The editor's test level")
      : DailyPuzzle::playing() ? std::string("The puzzle of the day")
                               : "Level " + std::to_string(gd.cLevel) + " of difficulty " + std::to_string(GameData::difficulty);
  gx::Log::error(which + " is not playable (" + next.error + "); the board is left as it was");
  return true;
}
}  // namespace

LevelCheck gravenix::nextLevel() {
  gx::Json line = nextLine();
  if (line.is_null()) return {std::nullopt, "no level line"};
  return Board::checkNode(line);
}

bool gravenix::admit() { return !refuse(nextLevel()); }

void gravenix::init() {
  if (admit()) startBuild();
}

void gravenix::startBuild() {
  // Left-overs of an earlier board go at the end of this frame; the build waits for that.
  for (auto& child : gameObject()->children()) gx::Destroy(child.get());
  if (buildRoutine_) StopCoroutine(buildRoutine_);
  buildRoutine_ = StartCoroutine(initGame());
}

gx::Routine gravenix::initGame() {
  co_await gx::WaitForEndOfFrame{};
  buildRoutine_ = 0;
  build();
}

void gravenix::clear(bool restart) {
  if (restart && !admit()) return;
  if (gx::GameObject* g = gridContainer.get()) gx::DestroyImmediate(g);
  gridContainer.reset();
  if (restart) startBuild();
}

LevelEntity gravenix::getPuzzle(int /*levelNo*/) { return buildPuzzle(levelData); }

void gravenix::build() {
  GameData& gd = GameData::getInstance();
  GravenixData& grid = GravenixData::getInstance();
  // Read and checked again: the level may have changed during the frame the build waited.
  levelData = nextLine();
  LevelCheck next = levelData.is_null() ? LevelCheck{std::nullopt, "no level line"} : Board::checkNode(levelData);
  if (refuse(next)) return;

  gx::GameObject* ori = gx::GameObject::Find(objects::kContainerOriginal);
  if (!ori) return;
  gx::GameObject* container = gx::Instantiate(ori, ori->parent());
  if (!container) return;
  container->setName(objects::kContainer);
  container->transform().setPosition({0, 3, 0});
  gridContainer = container;

  blockframe = gx::GameObject::Find(objects::kFrame);
  gx::GameObject* parent = gameObject()->parent();
  gd.cameraOffset = parent ? parent->transform().position() : gx::Vec3{};

  if (gx::GameObject* frame = blockframe.get()) {
    auto* rt = frame->GetComponent<gx::RectTransform>();
    if (!rt) return;
    gx::Vec3 c[4];
    rt->GetLocalCorners(c);
    grid.frameW = c[2].x - c[0].x;
    grid.frameH = c[2].y - c[0].y;
  } else {
    blockframe = gx::GameObject::Find(objects::kFrameSprite);
    gx::GameObject* sq = blockframe.get();
    auto* sr = sq ? sq->GetComponent<gx::SpriteRenderer>() : nullptr;
    if (!sr || !sr->sprite) return;
    gx::Vec2 s = sr->sprite->size();
    grid.frameW = s.x;
    grid.frameH = s.y;
  }

  LevelEntity entity = getPuzzle(gd.cLevel);
  Board& board = Board::current();
  board.load(*next.level);
  grid.show(board);

  float c = 1;
  float frameScaleX = blockframe->transform().localScale().x;
  for (size_t i = 0; i < entity.pieces.size(); ++i) {
    const Piece& p = entity.pieces[i];
    int type = digitOf(board.kind(static_cast<int>(i)));

    auto tpl = gx::Resources::loadTemplate(templates::kBlockPrefix + std::to_string(type));
    if (!tpl) return;
    gx::GameObject* block = gx::Instantiate(*tpl, container);
    if (!block) return;
    block->setName(std::to_string(type));
    auto* drag = block->AddComponent<BlockOnMouseDrag>();
    drag->type = type;
    drag->block = static_cast<int>(i);

    auto* sr = block->GetComponent<gx::SpriteRenderer>();
    if (!sr || !sr->sprite) return;
    int cells = myGridWidth[static_cast<size_t>(type - 1)];
    float spriteWidth = sr->sprite->size().x;
    float target = grid.frameW * frameScaleX / static_cast<float>(gd.blockSizex) * static_cast<float>(cells);
    if (target <= 0 || spriteWidth <= 0) return;
    c = spriteWidth / target;
    block->transform().setLocalScale(block->transform().localScale() / c);

    gx::Bounds b = sr->bounds();
    gd.tileWidth = b.size().x / static_cast<float>(cells);
    gd.startPos = gd.cameraOffset + gx::Vec3{-0.5f * gd.tileWidth * static_cast<float>(gd.blockSizex),
                                             -0.5f * gd.tileWidth * static_cast<float>(gd.blockSizey), 0};
    block->transform().setPosition(gd.startPos +
                                   gx::Vec3{static_cast<float>(p._x), static_cast<float>(p._y), 0} * gd.tileWidth);
  }

  auto exitTpl = gx::Resources::loadTemplate(templates::kExitArea);
  if (!exitTpl) return;
  gx::GameObject* exit = gx::Instantiate(*exitTpl, container);
  if (!exit) return;
  exit->transform().setLocalScale(exit->transform().localScale() / c);
  exit->transform().setPosition(gd.startPos + gx::Vec3{gd.exitPos.x, gd.exitPos.y, 0} * gd.tileWidth);
}

}  // namespace gravenix
