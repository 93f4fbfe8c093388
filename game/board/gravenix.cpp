// Board building: read the level once, measure the frame, place scaled blocks and the exit marker.
#include "game/board/gravenix.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BlockKind.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/GravenixData.h"
#include "game/common/ObjectNames.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/SavedPlay.h"

namespace gravenix {

GX_REGISTER(gravenix) {
  t.field("myGridWidth", &gravenix::myGridWidth)
      .field("gridContainer", &gravenix::gridContainer)
      .field("blockframe", &gravenix::blockframe);
  t.method("init", &gravenix::init).method("clear", [](gravenix& g, const std::string& a) { g.clear(a == "true"); });
}

void gravenix::Awake() { GameManager::getInstance().init(); }

namespace {
struct Frame {
  gx::GameObject* object = nullptr;
  float w = 0;
  float h = 0;
};

// The board frame and its size in its own units: the UI frame where the scene has one, else the sprite.
std::optional<Frame> measureFrame() {
  if (gx::GameObject* frame = gx::GameObject::Find(objects::kFrame)) {
    auto* rt = frame->GetComponent<gx::RectTransform>();
    if (!rt) return std::nullopt;
    gx::Vec3 c[4];
    rt->GetLocalCorners(c);
    return Frame{frame, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  gx::GameObject* sq = gx::GameObject::Find(objects::kFrameSprite);
  auto* sr = sq ? sq->GetComponent<gx::SpriteRenderer>() : nullptr;
  if (!sr || !sr->sprite) return std::nullopt;
  gx::Vec2 s = sr->sprite->size();
  return Frame{sq, s.x, s.y};
}

std::string templateOf(BlockKind kind) { return templates::kBlockPrefix + std::to_string(digitOf(kind)); }

// What the scene or the templates lack to build the level; empty when nothing is missing. Asked before
// the board in play is touched, so a scene-setup fault leaves it standing.
std::string missingFor(const puzzle::Level& level) {
  if (!gx::GameObject::Find(objects::kContainerOriginal))
    return std::string("no '") + objects::kContainerOriginal + "' to build in";
  if (!measureFrame()) return "no board frame to measure";
  for (size_t i = 0; i < level.blocks.size(); ++i)
    if (std::string path = templateOf(kindOf(level.blocks[i], i)); !gx::Resources::loadTemplate(path))
      return "no template '" + path + "'";
  if (!gx::Resources::loadTemplate(templates::kExitArea))
    return std::string("no template '") + templates::kExitArea + "'";
  return {};
}

std::string whichLevel() {
  const GameData& gd = GameData::getInstance();
  if (DailyPuzzle::playing()) return "The puzzle of the day";
  return gd.isTesting ? std::string("The editor's test level")
                      : "Level " + std::to_string(gd.cLevel) + " of difficulty " + std::to_string(GameData::difficulty);
}
}  // namespace

gravenix::ReadOf gravenix::readOf(int levelNo) {
  if (GameData::getInstance().isTesting) return {true, 0, 0};
  // A date is no level of the chooser: difficulty -1 keeps the two from ever being taken for each other.
  if (auto day = DailyPuzzle::playing()) return {false, -1, *day};
  return {false, GameData::difficulty, levelNo};
}

void gravenix::refuse(const std::string& why) const { gx::Log::error(why + "; the board is left as it was"); }

bool gravenix::admit() {
  const int levelNo = GameData::getInstance().cLevel;
  LevelCheck check = readLevel(levelNo);
  if (!check.ok()) {
    refuse(whichLevel() + " is not playable (" + check.error + ")");
    return false;
  }
  if (std::string missing = missingFor(*check.level); !missing.empty()) {
    refuse(whichLevel() + " cannot be built (" + missing + ")");
    return false;
  }
  read_ = Reading{readOf(levelNo), std::move(check)};
  return true;
}

void gravenix::init() {
  if (admit()) startBuild();
}

void gravenix::startBuild() {
  // Left-overs of an earlier board go at the end of this frame; the build waits for that. The board in
  // play leaves the screen at once and goes for good when the new one is complete.
  for (auto& child : gameObject()->children()) gx::Destroy(child.get());
  if (gx::GameObject* old = gridContainer.get()) old->SetActive(false);
  if (buildRoutine_) StopCoroutine(buildRoutine_);
  buildRoutine_ = StartCoroutine(initGame());
}

gx::Routine gravenix::initGame() {
  co_await gx::WaitForEndOfFrame{};
  buildRoutine_ = 0;
  build();
}

void gravenix::clear(bool restart) {
  if (!restart) {
    if (gx::GameObject* g = gridContainer.get()) gx::DestroyImmediate(g);
    gridContainer.reset();
    return;
  }
  if (admit()) startBuild();
}

LevelEntity gravenix::getPuzzle(int levelNo) {
  LevelCheck fresh;
  const bool known = read_ && read_->of == readOf(levelNo);
  if (!known) fresh = readLevel(levelNo);
  const LevelCheck& check = known ? read_->check : fresh;
  if (!check.ok()) {
    gx::Log::error("Level " + std::to_string(levelNo) + " is not playable (" + check.error + "); it has no pieces");
    return {};
  }
  return buildPuzzle(*check.level);
}

void gravenix::build() {
  if (assemble()) return;
  // Hidden when the build began, the board in play comes back as it was.
  if (gx::GameObject* old = gridContainer.get()) old->SetActive(true);
}

// A board that fills the width leaves less than a cell beside it, and fewer cells make it wider still: the
// marker narrows to the room the view has left rather than running off its edge.
void gravenix::keepOnScreen(gx::GameObject* exit) {
  gx::Camera* cam = gx::Camera::main();
  auto* sr = exit ? exit->GetComponent<gx::SpriteRenderer>() : nullptr;
  if (!cam || !sr || !sr->sprite) return;
  const gx::Bounds b = sr->bounds();
  const float right = cam->viewBounds().max.x;
  const float w = b.size().x;
  if (w <= 0 || b.max.x <= right || b.min.x >= right) return;
  gx::Vec3 s = exit->transform().localScale();
  s.x *= (right - b.min.x) / w;
  exit->transform().setLocalScale(s);
}

bool gravenix::assemble() {
  GameData& gd = GameData::getInstance();
  // The level may have changed during the frame the build waited; only then is it read again.
  if (!read_ || read_->of != readOf(gd.cLevel)) {
    if (!admit()) return false;
  }
  const puzzle::Level& level = *read_->check.level;
  gx::GameObject* ori = gx::GameObject::Find(objects::kContainerOriginal);
  std::optional<Frame> frame = measureFrame();
  gx::GameObject* container = ori && frame ? gx::Instantiate(ori, ori->parent()) : nullptr;
  if (!container) {
    refuse(whichLevel() + " cannot be built (" + missingFor(level) + ")");
    return false;
  }
  container->setName(objects::kContainer);
  container->transform().setPosition({0, 3, 0});
  gx::Ref<gx::GameObject> made(container);
  auto fail = [&](const std::string& why) {
    if (made) gx::DestroyImmediate(made.get());
    refuse(whichLevel() + " cannot be built (" + why + ")");
    return false;
  };

  gx::GameObject* parent = gameObject()->parent();
  const gx::Vec3 cameraOffset = parent ? parent->transform().position() : gx::Vec3{};
  const float frameScaleX = frame->object->transform().localScale().x;
  const float width = static_cast<float>(level.width);
  const float height = static_cast<float>(level.height);
  float c = 1;
  float tileWidth = gd.tileWidth;
  gx::Vec3 startPos = gd.startPos;
  for (size_t i = 0; i < level.blocks.size(); ++i) {
    const puzzle::Block& b = level.blocks[i];
    const int type = digitOf(kindOf(b, i));
    const std::string path = templateOf(kindOf(b, i));
    auto tpl = gx::Resources::loadTemplate(path);
    gx::GameObject* block = tpl ? gx::Instantiate(*tpl, container) : nullptr;
    if (!block) return fail("no template '" + path + "'");
    block->setName(std::to_string(type));
    auto* drag = block->AddComponent<BlockOnMouseDrag>();
    drag->type = type;
    drag->block = static_cast<int>(i);

    auto* sr = block->GetComponent<gx::SpriteRenderer>();
    if (!sr || !sr->sprite) return fail("template '" + path + "' draws no sprite");
    int cells = myGridWidth[static_cast<size_t>(type - 1)];
    float spriteWidth = sr->sprite->size().x;
    float target = frame->w * frameScaleX / width * static_cast<float>(cells);
    if (target <= 0 || spriteWidth <= 0) return fail("a block of template '" + path + "' has no width");
    c = spriteWidth / target;
    block->transform().setLocalScale(block->transform().localScale() / c);

    gx::Bounds bounds = sr->bounds();
    tileWidth = bounds.size().x / static_cast<float>(cells);
    startPos = cameraOffset + gx::Vec3{-0.5f * tileWidth * width, -0.5f * tileWidth * height, 0};
    block->transform().setPosition(startPos +
                                   gx::Vec3{static_cast<float>(b.x), static_cast<float>(b.y), 0} * tileWidth);
  }

  auto exitTpl = gx::Resources::loadTemplate(templates::kExitArea);
  gx::GameObject* exit = exitTpl ? gx::Instantiate(*exitTpl, container) : nullptr;
  if (!exit) return fail(std::string("no template '") + templates::kExitArea + "'");
  exit->transform().setLocalScale(exit->transform().localScale() / c);
  exit->transform().setPosition(
      startPos + gx::Vec3{static_cast<float>(level.exitX), static_cast<float>(level.exitY), 0} * tileWidth);
  keepOnScreen(exit);

  // Complete: from here on the new board is the one in play.
  if (gx::GameObject* old = gridContainer.get(); old && old != container) gx::DestroyImmediate(old);
  gridContainer = container;
  blockframe = frame->object;
  gd.cameraOffset = cameraOffset;
  GravenixData& grid = GravenixData::getInstance();
  grid.frameW = frame->w;
  grid.frameH = frame->h;
  levelData = level;
  buildPuzzle(levelData);
  gd.tileWidth = tileWidth;
  gd.startPos = startPos;
  Board& board = Board::current();
  board.load(levelData);
  // A level left with moves comes back as it was left, its history with it.
  if (SavedPlay::resume(board)) placeBlocks(*container, board.level());
  grid.show(board);
  return true;
}

void gravenix::placeBlocks(gx::GameObject& container, const puzzle::Level& level) {
  const GameData& gd = GameData::getInstance();
  for (auto& child : container.children()) {
    auto* drag = child->GetComponent<BlockOnMouseDrag>();
    if (!drag || drag->block < 0 || drag->block >= static_cast<int>(level.blocks.size())) continue;
    const puzzle::Block& b = level.blocks[static_cast<size_t>(drag->block)];
    child->transform().setPosition(gd.startPos +
                                   gx::Vec3{static_cast<float>(b.x), static_cast<float>(b.y), 0} * gd.tileWidth);
  }
}

}  // namespace gravenix
