// The press lifts the block out of the grid, the drag clamps one coordinate, the release snaps and writes back.
#include "game/board/BlockOnMouseDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CellRound.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ArgTween.h"
#include "engine/tween/FluentTween.h"
#include "game/board/Board.h"
#include "game/board/EditorTest.h"
#include "game/board/GravenixData.h"
#include "game/board/TestGame.h"
#include "game/common/ObjectNames.h"
#include "game/progress/GameData.h"
#include "game/progress/SavedPlay.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/effects/MessageFaceManager.h"
#include "shell/ui/FocusRing.h"

namespace gravenix {

GX_REGISTER(BlockOnMouseDrag) {
  t.field("startX", &BlockOnMouseDrag::startX)
      .field("startY", &BlockOnMouseDrag::startY)
      .field("type", &BlockOnMouseDrag::type)
      .field("block", &BlockOnMouseDrag::block)
      .field("canMove", &BlockOnMouseDrag::canMove);
}

void BlockOnMouseDrag::cellOf(gx::Vec3 world, int& cx, int& cy) {
  const GameData& gd = GameData::getInstance();
  float tw = gd.tileWidth == 0 ? 1 : gd.tileWidth;
  cx = gx::cellRound((world.x - gd.startPos.x) / tw);
  cy = gx::cellRound((world.y - gd.startPos.y) / tw);
}

BlockOnMouseDrag* BlockOnMouseDrag::pictureOf(int block) {
  // Asked every frame with no block chosen (on the menus too): no search of the whole tree for that.
  if (block < 0) return nullptr;
  gx::GameObject* grid = gx::GameObject::Find(objects::kContainer);
  if (!grid) return nullptr;
  for (auto& child : grid->children()) {
    if (child->isPendingDestroy()) continue;
    if (auto* d = child->GetComponent<BlockOnMouseDrag>(); d && d->block == block) return d;
  }
  return nullptr;
}

void BlockOnMouseDrag::Start() {
  gx::Vec3 p = transform().position();
  startX = p.x;
  startY = p.y;
  const Board& board = Board::current();
  if (kindOfDigit(type) == BlockKind::None || board.kind(block) != kindOfDigit(type)) {
    // Only the builder makes blocks and tells each its kind and index; anything else stays inert.
    gx::Log::error("BlockOnMouseDrag: object '" + gameObject()->name() + "' is not block " + std::to_string(block) +
                   " of kind " + std::to_string(type) + " on the board");
    canMove = false;
    return;
  }
  gx::GameObject* root = &transform().root()->gameObject();
  gx::Camera* cam = root->GetComponent<gx::Camera>();
  if (!cam) cam = root->GetComponentInChildren<gx::Camera>();
  // A scene whose camera sits outside the board's tree still gets its pointer mapped.
  if (!cam) cam = gx::Camera::main();
  camera1 = cam;
  started_ = true;
}

gx::Vec3 BlockOnMouseDrag::pointerWorld() const {
  gx::Camera* cam = camera1.get();
  if (!cam) cam = gx::Camera::main();
  gx::Vec3 m = gx::Input::mousePosition();
  return cam ? cam->ScreenToWorldPoint({m.x, m.y, 0}) : gx::Vec3{m.x, m.y, 0};
}

void BlockOnMouseDrag::OnMouseDown() {
  GameData& gd = GameData::getInstance();
  if (!started_ || !canMove || gd.isLock) return;
  gx::Vec3 v = pointerWorld();
  gx::Vec3 at = transform().position();
  offset = {v.x - at.x, v.y - at.y, 0};
  cellOf(at, tx, ty);
  Board& board = Board::current();
  board.lift(block);
  GravenixData::getInstance().show(board);
  SlideRange r = board.range(block);
  min = r.min;
  max = r.max;
  showHeld(true);
}

void BlockOnMouseDrag::showHeld(bool on) {
  if (on == held_) return;
  held_ = on;
  // The held block stands out warm and a little larger, above its neighbours, until it is let go.
  if (on) restScale_ = transform().localScale();
  transform().setLocalScale(on ? restScale_ * 1.06f : restScale_);
  if (auto* sr = gameObject()->GetComponent<gx::SpriteRenderer>()) {
    sr->stateTint = on ? gx::Color{1, 1, 0.72f, 1} : gx::Color{1, 1, 1, 1};
    sr->sortingOrder += on ? 10 : -10;
  }
}

void BlockOnMouseDrag::OnMouseDrag() {
  if (!started_ || !canMove) return;
  if (CanPlaySound) {
    CanPlaySound = false;
    AudioMasterManager::Shot("car move 2");
  }
  GameData& gd = GameData::getInstance();
  if (gd.isLock) return;
  gx::Vec3 v = pointerWorld();
  if (horizontal()) {
    float lo = gd.startPos.x + gd.tileWidth * static_cast<float>(min);
    float hi = lo + gd.tileWidth * static_cast<float>(max - min);
    float x = std::clamp(v.x - offset.x, std::min(lo, hi), std::max(lo, hi));
    transform().setPosition({x, startY, v.z});
  } else {
    int a = std::min(min, max), b = std::max(min, max);
    float lo = gd.startPos.y + gd.tileWidth * static_cast<float>(a);
    float hi = lo + gd.tileWidth * static_cast<float>(b - a);
    float y = std::clamp(v.y - offset.y, lo, hi);
    transform().setPosition({startX, y, v.z});
  }
}

void BlockOnMouseDrag::OnMouseUp() {
  GameData& gd = GameData::getInstance();
  // The drag sound is re-armed whatever the release does: a drag on a locked board used it up, and
  // the next real drag would otherwise be silent.
  CanPlaySound = true;
  showHeld(false);
  if (!started_ || !canMove || gd.isLock) return;
  offset = {};
  gx::GameObject* go = gameObject();
  gx::Vec3 at = transform().position();
  float tw = gd.tileWidth == 0 ? 1 : gd.tileWidth;
  // The snap target is the board cell the block is written into, so the picture and the grid always
  // agree; rounding the offset from the start cell instead would part them on ties from odd columns.
  cellOf(at, tx, ty);
  if (horizontal()) {
    slideTo(gd.startPos.x + tw * static_cast<float>(tx));
    gx::DOPunchScale(go, {0.3f, 0, 0.3f}, 0.6f, 5, 1);
  } else {
    gx::DOPunchScale(go, {0, 0.3f, 0.3f}, 0.6f, 5, 1);
    slideTo(gd.startPos.y + tw * static_cast<float>(ty));
  }
  Board& board = Board::current();
  if (!board.slideTo(block, horizontal() ? tx : ty))
    gx::Log::error("BlockOnMouseDrag: block " + std::to_string(block) + " released on a cell the move rules refuse");
  board.drop();
  afterMove(at);
}

bool BlockOnMouseDrag::step(int cells) {
  GameData& gd = GameData::getInstance();
  if (!started_ || !canMove || gd.isLock || held_) return false;
  Board& board = Board::current();
  const puzzle::Block& b = board.level().blocks[static_cast<size_t>(block)];
  int at = horizontal() ? b.x : b.y;
  SlideRange r = board.range(block);
  gx::GameObject* go = gameObject();
  if (cells == 0 || at + cells < r.min || at + cells > r.max) {
    // Against a block or the edge: the block shrugs, as a drag stops there.
    gx::DOPunchScale(go, horizontal() ? gx::Vec3{0.12f, 0, 0} : gx::Vec3{0, 0.12f, 0}, 0.25f, 4, 1);
    return false;
  }
  AudioMasterManager::Shot("car move 2");
  if (!board.slideTo(block, at + cells)) return false;
  glideTo(at + cells);
  gx::DOPunchScale(go, horizontal() ? gx::Vec3{0.3f, 0, 0.3f} : gx::Vec3{0, 0.3f, 0.3f}, 0.6f, 5, 1);
  afterMove(transform().position() +
            (horizontal() ? gx::Vec3{gd.tileWidth * static_cast<float>(cells), 0, 0}
                          : gx::Vec3{0, gd.tileWidth * static_cast<float>(cells), 0}));
  return true;
}

void BlockOnMouseDrag::showSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  // The menus' focus ring, drawn round the block: white between dark edges reads on every block colour and
  // on the board, and the block keeps its own colour (a tint turned the red key block a dull maroon).
  if (gx::GameObject* old = gameObject()->findChild("keyFrame")) gx::Destroy(old);
  auto* sr = gameObject()->GetComponent<gx::SpriteRenderer>();
  if (!on || !sr) return;
  const gx::Bounds b = sr->localBounds();
  const gx::Vec3 size = b.size();
  // In the ring's units a block's short side is 80, so its bands have the same weight on every block. On
  // the pale board the dark band carries the mark, so it is the widest; the thin dark edge inside parts
  // the white from a pale block.
  const float unit = std::min(size.x, size.y) / 80;
  if (unit <= 0) return;
  const FocusRing::Bands bands{4.5f, 3, 1.5f};
  const float out = 2 * (bands.total() - 1.5f);
  const int w = static_cast<int>(std::lround(size.x / unit + out));
  const int h = static_cast<int>(std::lround(size.y / unit + out));
  gx::GameObject* frame = gx::GameObject::create("keyFrame", gameObject());
  frame->transform().setLocalPosition({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0});
  frame->transform().setLocalScale({100 * unit, 100 * unit, 1});
  auto* ring = frame->AddComponent<gx::SpriteRenderer>();
  ring->sprite = FocusRing::picture(w, h, 18, bands);
  ring->sortingOrder = sr->sortingOrder + 1;
  ring->raycastTarget = false;
}

void BlockOnMouseDrag::afterMove(gx::Vec3 at) {
  GameData& gd = GameData::getInstance();
  gx::GameObject* go = gameObject();
  Board& board = Board::current();
  GravenixData::getInstance().show(board);
  // Kept in the frame of the move, so a process ended at any moment comes back to this board.
  SavedPlay::keep(board);

  if (kindOfDigit(type) == BlockKind::Key && board.won()) {
    canMove = false;
    gd.isLock = true;
    // The win is kept the moment it is decided: closing the game during the exit slide must not lose it.
    gx::Ref<BlockOnMouseDrag> self(this);
    if (gx::Component* main = gd.main.get()) gx::SendMessage(main->gameObject(), "storeWin");
    if (!self) return;
    if (MessageFaceManager* faces = MessageFaceManager::instane.get())
      faces->showHappy(gameObject(), 0.2f, gx::Vec3{0.5f, 1, 0});
    AudioMasterManager::Shot("yes");
    gx::ArgTween::MoveTo(go, gx::ArgTween::Hash("islocal", false, "x", at.x + 2 * gd.tileWidth + 1, "delay", 0.f,
                                                "easetype", "linear", "time", 2.0f, "OnComplete", [self] {
                                                  if (BlockOnMouseDrag* b = self.get()) b->onWin();
                                                }));
  }
}

void BlockOnMouseDrag::slideTo(float target) {
  // Every snap and undo slide is counted, so the last one to end is what clears sliding().
  ++slides_;
  sliding_ = true;
  gx::Ref<BlockOnMouseDrag> self(this);
  gx::ArgTween::MoveTo(gameObject(), gx::ArgTween::Hash("islocal", false, horizontal() ? "x" : "y", target, "delay",
                                                        0.f, "easetype", "linear", "time", 0.2f, "OnComplete", [self] {
                                                          if (BlockOnMouseDrag* b = self.get())
                                                            if (--b->slides_ <= 0) b->sliding_ = false, b->slides_ = 0;
                                                        }));
}

void BlockOnMouseDrag::glideTo(int anchor) {
  const GameData& gd = GameData::getInstance();
  float tw = gd.tileWidth == 0 ? 1 : gd.tileWidth;
  slideTo((horizontal() ? gd.startPos.x : gd.startPos.y) + tw * static_cast<float>(anchor));
}

void BlockOnMouseDrag::onWin() {
  GameData& gd = GameData::getInstance();
  if (gx::Component* main = gd.main.get()) {
    gx::SendMessage(main->gameObject(), "gameWin");
    return;
  }
  if (gx::GameObject* cube = gx::GameObject::Find(objects::kTestCube))
    if (auto* t = cube->GetComponent<TestGame>()) {
      t->win();
      return;
    }
  // The editor's test play has no play controller: its test hook tells the designer.
  if (auto* e = gx::GameObject::FindObjectOfType<EditorTest>()) e->win();
}

}  // namespace gravenix
