// The game panel with moves, par, undo, redo and the win card over the play scene, and drags by cells.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/play/BuyHintPanel.h"
#include "game/play/MovePanel.h"
#include "shell/ui/UIControl.h"
#include "tests/game/PlayFixture.h"

namespace gravenix::testing {

// kKeyAndThree: key at (0,3); A vertical at column 2 rows 2-3; B at column 3 rows 3-4; C at column 4
// rows 0-2. Par 3: A down, B down, the key out.
class MovesFixture : public PlayFixture {
 protected:
  MovePanel* moves = nullptr;
  gx::GameObject* shield = nullptr;

  void begin(int levels = 1, int difficulty = 0, int level = 0) {
    gx::GameObject::create("UI")->AddComponent<UIControl>();
    std::string text;
    for (int i = 0; i < levels; ++i) text += std::string(kKeyAndThree) + "\n";
    start(text, difficulty, level);
    auto* game = gx::GameObject::Find("all_game");
    label("lb_moves", game);
    label("lb_par", game);
    label("lb_difficulty", game);
    button("btnUndo", game);
    button("btnRedo", game);
    auto* card = gx::GameObject::create("card", panelWin);
    auto* stars = gx::GameObject::create("stars", card);
    for (const char* s : {"s1", "s2", "s3"}) button(s, stars);
    label("lb_winMoves", card);
    shield = gx::GameObject::create("shield", tips->gameObject());
    shield->SetActive(false);
    panelBuy->AddComponent<BuyHintPanel>();
    moves = gx::GameObject::Find("gamePanel")->AddComponent<MovePanel>();
    frames(2);
  }

  BlockOnMouseDrag* drag(int block) {
    for (auto& c : grid()->children())
      if (auto* d = c->GetComponent<BlockOnMouseDrag>(); d && d->block == block && !c->isPendingDestroy()) return d;
    return nullptr;
  }
  // Presses inside the block's first cell, moves by (dx, dy) cells over four frames and lets go.
  void slide(int block, float dx, float dy, bool settle = true) {
    BlockOnMouseDrag* d = drag(block);
    ASSERT_TRUE(d);
    float tw = GameData::getInstance().tileWidth;
    gx::Vec3 from = d->transform().position() + gx::Vec3{0.5f, 0.5f, 0} * tw;
    gx::Input::injectPointer(cam->WorldToWindowPoint(from), true);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      gx::Input::injectPointer(cam->WorldToWindowPoint(from + gx::Vec3{dx, dy, 0} * (tw * i / 4.f)), true);
      frames(1);
    }
    gx::Input::injectPointer(cam->WorldToWindowPoint(from + gx::Vec3{dx, dy, 0} * tw), false);
    frames(1);
    if (settle) frames(15);
  }
  void solveInPar() {
    slide(1, 0, -2);
    slide(2, 0, -2);
    slide(0, 4, 0, false);
  }
  std::vector<gx::Vec3> positions() {
    std::vector<gx::Vec3> out;
    for (int i = 0; i < Board::current().blockCount(); ++i)
      if (BlockOnMouseDrag* d = drag(i)) out.push_back(d->transform().position());
    return out;
  }
  void back() {
    gx::Input::injectKey(gx::KeyCode::Escape, true);
    frames(1);
    gx::Input::injectKey(gx::KeyCode::Escape, false);
    frames(3);
  }
  // Whether a toast under the UI root carries the text.
  bool toasted(const std::string& part) {
    gx::GameObject* ui = UIControl::root();
    if (!ui) return false;
    std::vector<gx::Text*> texts;
    ui->GetComponentsInChildren<gx::Text>(texts, true);
    for (gx::Text* t : texts)
      if (t->text.find(part) != std::string::npos) return true;
    return false;
  }
  float tintOf(const char* star) {
    gx::GameObject* s = panelWin->findChild(std::string("card/stars/") + star);
    return s ? s->GetComponent<gx::Image>()->tint.r : -1;
  }
};


// Block positions equal to within rounding.
inline void expectNear(const std::vector<gx::Vec3>& a, const std::vector<gx::Vec3>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    EXPECT_NEAR(a[i].x, b[i].x, 1e-4);
    EXPECT_NEAR(a[i].y, b[i].y, 1e-4);
  }
}

}  // namespace gravenix::testing
