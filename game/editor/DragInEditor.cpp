// The press copies a palette piece or lifts a placed one, the drag shows where it would land, the release drops it.
#include "game/editor/DragInEditor.h"

#include "engine/core/CellRound.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectNames.h"
#include "game/editor/LevelEditor.h"

namespace gravenix {

GX_REGISTER(DragInEditor) {
  t.field("myId", &DragInEditor::myId)
      .field("placed", &DragInEditor::placed)
      .field("zoomx", &DragInEditor::zoomx)
      .field("zoomy", &DragInEditor::zoomy)
      .field("canplace", &DragInEditor::canplace)
      .field("cGridPos", &DragInEditor::cGridPos);
}

namespace {
using objects::kPlacedPrefix;

void show(gx::GameObject* go, bool on) {
  if (!go) return;
  for (auto* r : go->GetComponents<gx::SpriteRenderer>()) r->setEnabled(on);
}
}  // namespace

LevelEditor* DragInEditor::editor() const {
  LevelEditor* e = levelEditor.get();
  return e ? e : LevelEditor::find();
}

void DragInEditor::Start() {
  if (gx::GameObject* g = gx::GameObject::Find(objects::kSizeLabel)) txtSize = g->GetComponent<gx::Text>();
  if (gx::GameObject* g = gx::GameObject::Find(objects::kEditorBoard))
    chessBoard = g->GetComponent<gx::SpriteRenderer>();
  if (!placerect) placerect = gx::GameObject::Find(objects::kPlaceRect);
  levelEditor = LevelEditor::find();
}

void DragInEditor::OnMouseEnter() {
  LevelEditor* e = editor();
  if (!e) return;
  e->gridSizeX = e->gridSizeY = e->sizeText();
  gx::GameObject* c = gx::GameObject::Find(objects::kEditorContainer);
  if (c && c->childCount() == 0) e->newGrid();
}

gx::Vec3 DragInEditor::pointerWorld() const {
  gx::Vec3 m = gx::Input::mousePosition();
  gx::Camera* c = cam.get();
  return c ? c->ScreenToWorldPoint({m.x, m.y, screenPoint.z}) : gx::Vec3{m.x, m.y, 0};
}

// Each axis: new scale = cells x scale x cell size / rendered size, so the piece covers whole cells.
void DragInEditor::fitToCells(gx::GameObject* go) const {
  LevelEditor* e = editor();
  auto* sr = go ? go->GetComponent<gx::SpriteRenderer>() : nullptr;
  if (!e || !sr || e->gridSizeX <= 0 || e->gridSizeY <= 0) return;
  gx::Vec3 rendered = sr->bounds().size();
  if (rendered.x <= 0 || rendered.y <= 0) return;
  gx::Vec3 s = go->transform().localScale();
  float cellW = e->frameWidth / static_cast<float>(e->gridSizeX);
  float cellH = e->frameHeight / static_cast<float>(e->gridSizeY);
  go->transform().setLocalScale({zoomx * s.x * cellW / rendered.x, zoomy * s.y * cellH / rendered.y, 0});
}

void DragInEditor::OnMouseDown() {
  LevelEditor* e = editor();
  if (!e) return;
  container = gx::GameObject::Find(objects::kEditorContainer);
  if (gx::GameObject* g = gx::GameObject::Find(objects::kEditorCamera)) cam = g->GetComponent<gx::Camera>();
  gx::Camera* c = cam.get();
  if (!c) return;
  gx::Vec3 at = transform().position();
  screenPoint = c->WorldToScreenPoint(at);
  gx::Vec3 m = gx::Input::mousePosition();
  gx::Vec3 pointer = c->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
  offset = at - pointer;

  const std::string& name = gameObject()->name();
  if (name.find(kPlacedPrefix) != std::string::npos) {
    e->newPickUp = gameObject();
  } else {
    // One key block per level: the palette's key piece is refused while one is on the board.
    if (name == objects::kKeyPiece && gx::GameObject::Find(kPlacedPrefix + name)) {
      e->newPickUp.reset();
      return;
    }
    gx::GameObject* parent = container.get();
    if (!parent) return;
    gx::GameObject* copy = gx::Instantiate(gameObject(), at, 0, parent);
    if (!copy) return;
    copy->setName(kPlacedPrefix + name);
    e->newPickUp = copy;
  }
  gx::GameObject* held = e->newPickUp.get();
  int w = 0, h = 0;
  LevelEditor::sizeOf(held->name(), w, h);
  zoomx = static_cast<float>(w);
  zoomy = static_cast<float>(h);
  fitToCells(held);
  gx::Vec3 p = held->transform().position();
  held->transform().setPosition({p.x, p.y, kHeldZ});
  fitToCells(placerect.get());
  findCell();
  mark(0);
}

void DragInEditor::OnMouseDrag() {
  LevelEditor* e = editor();
  gx::GameObject* held = e ? e->newPickUp.get() : nullptr;
  if (!held) return;
  gx::Vec3 w = pointerWorld();
  held->transform().setPosition({w.x + offset.x, w.y + offset.y, kHeldZ});
  findCell();
}

void DragInEditor::findCell() {
  LevelEditor* e = editor();
  gx::GameObject* held = e ? e->newPickUp.get() : nullptr;
  gx::GameObject* board = e ? e->chessBoard.get() : nullptr;
  if (!held || !board || e->frameWidth <= 0 || e->frameHeight <= 0) {
    canplace = false;
    return;
  }
  gx::Vec3 p = held->transform().position();
  gx::Vec3 b = board->transform().position();
  float gx_ = static_cast<float>(e->gridSizeX), gy = static_cast<float>(e->gridSizeY);
  int cx = gx::cellRound((p.x - b.x) / e->frameWidth * gx_);
  int cy = gx::cellRound((p.y - b.y) / e->frameHeight * gy);
  cGridPos = {static_cast<float>(cx), static_cast<float>(cy)};
  canplace = cx >= 0 && static_cast<float>(cx) <= gx_ - zoomx && cy >= 0 && static_cast<float>(cy) <= gy - zoomy;
  if (gx::GameObject* r = placerect.get()) {
    show(r, canplace);
    r->transform().setPosition(
        {b.x + static_cast<float>(cx) * e->frameWidth / gx_, b.y + static_cast<float>(cy) * e->frameHeight / gy, 0});
  }
}

bool DragInEditor::occupiedAt() const {
  LevelEditor* e = editor();
  gx::GameObject* held = e ? e->newPickUp.get() : nullptr;
  if (!held || !canplace) return false;
  for (auto [x, y] : LevelEditor::cellsOf(held->name(), static_cast<int>(cGridPos.x), static_cast<int>(cGridPos.y))) {
    if (x < 0 || y < 0 || x >= static_cast<int>(e->occupied.size())) continue;
    const auto& col = e->occupied[static_cast<size_t>(x)];
    if (y < static_cast<int>(col.size()) && col[static_cast<size_t>(y)] != 0) return true;
  }
  return false;
}

void DragInEditor::mark(int state) {
  LevelEditor* e = editor();
  gx::GameObject* held = e ? e->newPickUp.get() : nullptr;
  if (!held || !canplace) return;
  for (auto [x, y] : LevelEditor::cellsOf(held->name(), static_cast<int>(cGridPos.x), static_cast<int>(cGridPos.y))) {
    // The grid may be smaller than the piece's cells only if the size label changed under a held piece.
    if (x < 0 || y < 0 || x >= static_cast<int>(e->occupied.size())) continue;
    auto& col = e->occupied[static_cast<size_t>(x)];
    if (y < static_cast<int>(col.size())) col[static_cast<size_t>(y)] = state;
  }
}

void DragInEditor::OnMouseUp() {
  gx::Ref<LevelEditor> keep = editor();
  LevelEditor* e = keep.get();
  gx::GameObject* held = e ? e->newPickUp.get() : nullptr;
  if (!held) return;
  gx::GameObject* r = placerect.get();
  show(r, false);
  if (canplace && !occupiedAt()) {
    if (r) held->transform().setPosition(r->transform().position());
    mark(1);
  } else {
    // Outside the board or onto a taken cell: the piece is gone (a placed one leaves the board).
    held->SetActive(false);
    held->setParent(nullptr);
    gx::Destroy(held);
    if (r) r->transform().setPosition({-999999.f, 0, 0});
    e->newPickUp.reset();
  }
  placed = canplace;
  // Writing the line may start a search but calls no scene code; this piece is still alive after it.
  e->recordData(false);
}

}  // namespace gravenix
