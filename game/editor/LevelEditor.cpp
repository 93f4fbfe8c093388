// Board size, the level line written from the placed pieces, and switching between editing and test play.
#include "game/editor/LevelEditor.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/ui/BackKey.h"

#include <charconv>
#include <utility>

#include "engine/core/CellRound.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectNames.h"
#include "game/editor/BlockLevel.h"
#include "game/editor/BlockNode.h"
#include "game/editor/ExitArea.h"
#include "game/editor/SolverVerdict.h"
#include "game/progress/GameData.h"

namespace gravenix {

GX_REGISTER(LevelEditor) {
  t.field("txtSize", &LevelEditor::txtSize)
      .field("container", &LevelEditor::container)
      .field("gridSizeX", &LevelEditor::gridSizeX)
      .field("gridSizeY", &LevelEditor::gridSizeY)
      .field("chessBoard", &LevelEditor::chessBoard)
      .field("jsonField", &LevelEditor::jsonField)
      .field("editorScene", &LevelEditor::editorScene)
      .field("testScene", &LevelEditor::testScene)
      .field("isTesting", &LevelEditor::isTesting)
      .field("playText", &LevelEditor::playText)
      .field("gridArtPrefix", &LevelEditor::gridArtPrefix)
      .field("testGridArt", &LevelEditor::testGridArt)
      .field("verdict", &LevelEditor::verdict)
      .field("copyText", &LevelEditor::copyText);
  t.method("plus", &LevelEditor::plus)
      .method("Minus", &LevelEditor::Minus)
      .method("clearAll", &LevelEditor::clearAll)
      .method("play", &LevelEditor::play)
      .method("save", &LevelEditor::save)
      .method("load", &LevelEditor::load)
      .method("copyLevel", &LevelEditor::copyLevel);
}

namespace {
// A piece leaves the board at once (the level line written next must not see it), but its object is
// destroyed only at the end of the frame: it may be the very piece whose pointer handler is running.
void removePiece(gx::GameObject* piece) {
  if (!piece) return;
  piece->SetActive(false);
  piece->setParent(nullptr);
  gx::Destroy(piece);
}
}  // namespace

LevelEditor* LevelEditor::find() {
  gx::GameObject* canvas = gx::GameObject::Find(objects::kEditorCanvas);
  return canvas ? canvas->GetComponent<LevelEditor>() : nullptr;
}

void LevelEditor::Start() {
  if (!container) container = gx::GameObject::Find(objects::kEditorContainer);
  if (!txtSize)
    if (gx::GameObject* g = gx::GameObject::Find(objects::kSizeLabel)) txtSize = g->GetComponent<gx::Text>();
  if (gx::Text* t = txtSize.get(); t && t->text.empty()) t->setText(std::to_string(kMinSize));
  // The two captions the editor changes start in the player's language too.
  if (gx::Text* t = playText.get()) t->setText(gx::Localize::text(isTesting ? "EditorPlay" : "EditorEdit"));
  if (gx::Text* t = copyText.get()) t->setText(gx::Localize::text(kCopyCaption));
  if (!jsonField)
    if (gx::GameObject* g = gx::GameObject::Find(objects::kLevelLineField))
      jsonField = g->GetComponent<gx::InputField>();
  if (!chessBoard) chessBoard = gx::GameObject::Find(objects::kEditorBoard);
  if (gx::GameObject* board = chessBoard.get())
    if (auto* sr = board->GetComponent<gx::SpriteRenderer>()) {
      gx::Bounds b = sr->bounds();
      frameWidth = b.size().x;
      frameHeight = b.size().y;
    }
  if (frameWidth <= 0 || frameHeight <= 0) gx::Log::error("LevelEditor: no \"editorBoard\" sprite to measure");
  applySize();
  // The editor is the run's first screen: the back key asks before leaving, as on the main menu.
  BackKey::setScreenAction(this, [] { ExitApp::showExitDialog(); });
}

void LevelEditor::OnDestroy() {
  // The hand-over is for this editor's test play only; a game scene loaded later builds its own levels.
  GameData& gd = GameData::getInstance();
  gd.isTesting = false;
  gd.testData = nullptr;
}

int LevelEditor::sizeText() const {
  const gx::Text* t = txtSize.get();
  if (!t) return gridSizeX;
  int n = 0;
  const std::string& s = t->text;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || p != s.data() + s.size() || n < kMinSize || n > kMaxSize) {
    gx::Log::warning("LevelEditor: board size '" + s + "' is not a number from 5 to 20; 5 is used");
    return kMinSize;
  }
  return n;
}

void LevelEditor::setSizeText(int n) {
  if (gx::Text* t = txtSize.get()) t->setText(std::to_string(n));
}

void LevelEditor::newGrid() {
  occupied.assign(static_cast<size_t>(std::max(gridSizeX, 0)),
                  std::vector<int>(static_cast<size_t>(std::max(gridSizeY, 0)), 0));
}

void LevelEditor::applySize() {
  gridSizeX = gridSizeY = sizeText();
  newGrid();
  if (gx::GameObject* board = chessBoard.get())
    if (auto* sr = board->GetComponent<gx::SpriteRenderer>())
      if (auto art = gx::Resources::loadSprite(gridArtPrefix + std::to_string(gridSizeX))) sr->sprite = art;
}

void LevelEditor::plus() {
  int n = sizeText();
  if (!(n < kMaxSize)) {
    setSizeText(n);
    return;
  }
  clearAll();
  ++n;
  setSizeText(n);
  // At once rather than at the next hover over a piece, so the board's cells show the new size.
  applySize();
}

void LevelEditor::Minus() {
  int n = sizeText();
  if (!(n > kMinSize)) {
    setSizeText(n);
    return;
  }
  clearAll();
  --n;
  setSizeText(n);
  // At once rather than at the next hover over a piece, so the board's cells show the new size.
  applySize();
}

void LevelEditor::clearAll() {
  if (gx::GameObject* c = container.get()) {
    std::vector<gx::Ref<gx::GameObject>> pieces;
    for (auto& child : c->children()) pieces.emplace_back(child.get());
    for (auto& p : pieces) removePiece(p.get());
  }
  applySize();
  recordData(true);
}

void LevelEditor::sizeOf(const std::string& name, int& w, int& h) {
  w = h = 0;
  if (name == "new_blocks1" || name == "new_blocks2")
    w = 2, h = 1;
  else if (name == "new_blocks3")
    w = 1, h = 2;
  else if (name == "new_blocks4")
    w = 3, h = 1;
  else if (name == "new_blocks5")
    w = 1, h = 3;
}

std::vector<std::pair<int, int>> LevelEditor::cellsOf(const std::string& name, int x, int y) {
  int w = 0, h = 0;
  sizeOf(name, w, h);
  std::vector<std::pair<int, int>> cells;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) cells.emplace_back(x + i, y + j);
  return cells;
}

void LevelEditor::setField(const std::string& text) {
  if (gx::InputField* f = jsonField.get()) f->setText(text);
}

void LevelEditor::recordData(bool isForce) {
  tempLevel = nullptr;
  gx::GameObject* c = container.get();
  gx::GameObject* board = chessBoard.get();
  bool invalid = !c || c->childCount() == 0 || !board;
  ExitArea exit;
  bool haveExit = false;
  int keyIndex = -1;
  gx::GameObject* key = nullptr;
  gx::Json blocks = gx::Json::array();
  if (c && board && frameWidth > 0 && frameHeight > 0) {
    gx::Vec3 origin = board->transform().position();
    for (auto& child : c->children()) {
      gx::Vec3 p = child->transform().position();
      BlockNode node;
      node.x = gx::cellRound((p.x - origin.x) / frameWidth * static_cast<float>(gridSizeX));
      node.y = gx::cellRound((p.y - origin.y) / frameHeight * static_cast<float>(gridSizeY));
      if (node.x < 0 || node.y < 0 || node.x >= gridSizeX || node.y >= gridSizeY) invalid = true;
      sizeOf(child->name(), node.w, node.h);
      if (child->name() == "new_blocks1") {
        exit.x = gridSizeX;
        exit.y = node.y;
        haveExit = true;
        key = child.get();
        keyIndex = static_cast<int>(blocks.size());
      }
      blocks.push_back(node.SaveToJSON());
    }
  } else {
    invalid = true;
  }
  if (keyIndex > 0) std::swap(blocks[0], blocks[static_cast<size_t>(keyIndex)]);
  BlockLevel level;
  level.b = std::move(blocks);
  level.e = haveExit ? exit.SaveToJSON() : gx::Json::object();
  level.w = gridSizeX;
  level.h = gridSizeY;
  if (!key || invalid || isForce) {
    setField(kRefused);
  } else {
    setField(level.SaveToLine());
    tempLevel = level.SaveToJSON();
  }
  if (SolverVerdict* v = verdict.get()) v->check(tempLevel);
  // "Copied" spoke of the line before this one.
  if (gx::Text* t = copyText.get()) t->setText(gx::Localize::text(kCopyCaption));
}

void LevelEditor::copyLevel() {
  if (tempLevel.is_null()) {
    gx::Log::info("LevelEditor: nothing to copy until the board holds a valid level");
    return;
  }
  bool ok = gx::Clipboard::setText(gx::writeCompact(tempLevel));
  if (gx::Text* t = copyText.get()) t->setText(gx::Localize::text(ok ? kCopiedCaption : "CopyFailed"));
}

void LevelEditor::play() {
  if (isTesting) {
    if (tempLevel.is_null()) return;
    GameData& gd = GameData::getInstance();
    gd.isTesting = true;
    gd.testData = tempLevel;
    if (gx::Image* art = testGridArt.get())
      if (auto s = gx::Resources::loadSprite(gridArtPrefix + std::to_string(gridSizeX))) art->sprite = s;
    if (gx::Text* t = playText.get()) t->setText(gx::Localize::text("EditorEdit"));
    isTesting = false;
    // A test play is a layer over the editor: the back key returns to editing, as "edit" does.
    gx::Ref<LevelEditor> self(this);
    BackKey::push(this, [self] {
      if (LevelEditor* ed = self.get(); ed && !ed->isTesting) ed->play();
    });
    if (gx::GameObject* e = editorScene.get()) e->SetActive(false);
    // Last: enabling the test half runs its test hook, which builds the level handed over above.
    if (gx::GameObject* s = testScene.get()) s->SetActive(true);
  } else {
    BackKey::pop(this);
    if (gx::GameObject* s = testScene.get()) s->SetActive(false);
    if (gx::GameObject* e = editorScene.get()) e->SetActive(true);
    if (gx::Text* t = playText.get()) t->setText(gx::Localize::text("EditorPlay"));
    isTesting = true;
  }
}

}  // namespace gravenix
