// Playing the board by keyboard: the same moves, counts, refusals and win as a drag, and the shortcuts.
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/play/KeyboardPlay.h"
#include "game/progress/SavedPlay.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"
#include "tests/game/play/MovesFixture.h"

using namespace gravenix;
using gx::KeyCode;

namespace {
class KeyboardPlayTest : public ::gravenix::testing::MovesFixture {
 protected:
  KeyboardPlay* keys = nullptr;
  void SetUp() override {
    MovesFixture::SetUp();
    begin();
    keys = gx::GameObject::Find("gamePanel")->AddComponent<KeyboardPlay>();
    frames(2);
  }
  void key(KeyCode k, std::initializer_list<KeyCode> mods = {}) {
    for (KeyCode m : mods) gx::Input::injectKey(m, true);
    gx::Input::injectKey(k, true);
    frames(1);
    gx::Input::injectKey(k, false);
    for (KeyCode m : mods) gx::Input::injectKey(m, false);
    frames(1);
  }
  void choose(int block) {
    for (int i = 0; i < 8 && keys->selected() != block; ++i) key(KeyCode::Tab);
    ASSERT_EQ(keys->selected(), block);
  }
  int at(int block) {
    const puzzle::Block& b = Board::current().level().blocks[static_cast<size_t>(block)];
    return b.horizontal() ? b.x : b.y;
  }
};
}  // namespace

// The drag table's cases by keyboard: a move along the axis into a free cell counts, anything else
// shakes the block and counts nothing.
TEST_F(KeyboardPlayTest, ArrowsMoveTheChosenBlockByTheDragsRules) {
  struct Case {
    const char* name;
    int block;
    KeyCode arrow;
    int moves, anchor;
  };
  const Case cases[] = {
      {"the key pushed against A", 0, KeyCode::RightArrow, 0, 0},
      {"the key against the left edge", 0, KeyCode::LeftArrow, 0, 0},
      {"A across its axis", 1, KeyCode::LeftArrow, 0, 2},
      {"A down a row", 1, KeyCode::DownArrow, 1, 1},
      {"A down another row", 1, KeyCode::DownArrow, 2, 0},
      {"A against the bottom edge", 1, KeyCode::DownArrow, 2, 0},
      {"C against the bottom edge", 3, KeyCode::DownArrow, 2, 0},
      {"C up a row", 3, KeyCode::UpArrow, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    choose(c.block);
    key(c.arrow);
    frames(15);
    EXPECT_EQ(Board::current().moves(), c.moves);
    EXPECT_EQ(at(c.block), c.anchor);
    EXPECT_EQ(text("lb_moves"), std::to_string(c.moves));
  }
  // The picture stands where the model has the block.
  const float tw = GameData::getInstance().tileWidth;
  EXPECT_NEAR(drag(3)->transform().position().y, GameData::getInstance().startPos.y + tw, 1e-3);
  EXPECT_TRUE(SavedPlay::inProgress(0, 0)) << "a keyboard move is kept as a drag is";
}

TEST_F(KeyboardPlayTest, TabWalksTheBlocksBothWaysAndAPressChoosesOne) {
  key(KeyCode::Tab);
  EXPECT_EQ(keys->selected(), 0) << "the key block first";
  EXPECT_TRUE(drag(0)->selected());
  key(KeyCode::Tab);
  EXPECT_EQ(keys->selected(), 1);
  EXPECT_FALSE(drag(0)->selected()) << "one mark at a time";
  key(KeyCode::Tab, {KeyCode::Shift});
  key(KeyCode::Tab, {KeyCode::Shift});
  EXPECT_EQ(keys->selected(), -1) << "backwards past the first block the walk goes on to the panel's buttons";
  EXPECT_FALSE(drag(0)->selected());
  // The fixture's panel may draw no button to reach: then the walk goes straight round.
  const std::vector<gx::GameObject*> buttons = FocusWalk::reachable();
  EXPECT_EQ(FocusWalk::focused(), buttons.empty() ? nullptr : buttons.back());
  const size_t presses = std::max<size_t>(buttons.size(), 1);
  for (size_t i = 0; i < presses; ++i) key(KeyCode::Tab, {KeyCode::Shift});
  EXPECT_EQ(FocusWalk::focused(), nullptr);
  EXPECT_EQ(keys->selected(), 3) << "and from the first button back round to the last block";
  key(KeyCode::Tab);
  for (size_t i = 0; i < presses; ++i) key(KeyCode::Tab);
  EXPECT_EQ(keys->selected(), 0) << "forwards the same way round";
  slide(2, 0, -2);
  EXPECT_EQ(keys->selected(), 2) << "the block dragged is the one the keys move next";
  EXPECT_EQ(Board::current().moves(), 1);
}

// Solving by keys alone wins as the drag does: the key block drives out, the win card comes, Enter goes on.
TEST_F(KeyboardPlayTest, TheKeysAloneSolveTheLevelAndEnterGoesOn) {
  choose(1);
  key(KeyCode::DownArrow);
  key(KeyCode::DownArrow);  // made once A stands: a press during the slide is not lost
  frames(15);
  EXPECT_EQ(at(1), 0);
  choose(2);
  key(KeyCode::DownArrow);
  frames(15);
  key(KeyCode::DownArrow);
  frames(15);
  choose(0);
  for (int i = 0; i < 4; ++i) {
    key(KeyCode::RightArrow);
    frames(15);
  }
  EXPECT_TRUE(Board::current().won());
  EXPECT_EQ(Board::current().moves(), 8);
  frames(150);
  ASSERT_TRUE(panelWin->activeSelf());
  EXPECT_EQ(gx::PlayerPrefs::GetInt("gravenix_0_0"), 1);
  EXPECT_FALSE(SavedPlay::inProgress(0, 0));
}

// A dialog over the game (the pause dialog, say) takes the keys: no block is chosen or slid behind it.
TEST_F(KeyboardPlayTest, ADialogOverTheGameHoldsTheBoardsKeys) {
  gx::GameObject* dialog = gx::GameObject::create("DialogPause");
  auto* owner = dialog->AddComponent<gx::RectTransform>();
  BackKey::push(owner, [] {});
  key(KeyCode::Tab);
  key(KeyCode::RightArrow);
  frames(15);
  EXPECT_EQ(keys->selected(), -1);
  EXPECT_EQ(Board::current().moves(), 0);
  BackKey::pop(owner);
  key(KeyCode::Tab);
  EXPECT_EQ(keys->selected(), 0) << "closed, the board has its keys again";
}

TEST_F(KeyboardPlayTest, ShortcutsUndoRedoRetryAndHint) {
  choose(1);
  key(KeyCode::DownArrow);
  frames(15);
  key(KeyCode::Z, {KeyCode::Control});
  frames(15);
  EXPECT_EQ(Board::current().moves(), 0);
  key(KeyCode::Y, {KeyCode::Control});
  frames(15);
  EXPECT_EQ(Board::current().moves(), 1);
  key(KeyCode::Z, {KeyCode::Control});
  frames(15);
  key(KeyCode::Z, {KeyCode::Control, KeyCode::Shift});
  frames(15);
  EXPECT_EQ(Board::current().moves(), 1) << "Ctrl+Shift+Z redoes";
  key(KeyCode::Z);
  EXPECT_EQ(Board::current().moves(), 1) << "Z alone is no shortcut";
  int generation = Board::current().generation();
  key(KeyCode::R);
  frames(3);
  EXPECT_EQ(Board::current().generation(), generation + 1);
  EXPECT_EQ(Board::current().moves(), 0);
  key(KeyCode::H);
  frames(15);
  gx::GameObject* shield = tips->gameObject()->findChild("shield");
  EXPECT_TRUE(shield && shield->activeSelf()) << "H opens the hint panel as its button does";
  key(KeyCode::Tab);
  EXPECT_EQ(keys->selected(), -1) << "the board under the panel does not answer";
}

// The chosen block is framed, not only tinted (a tint is lost on a pale block), and one frame at a time.
TEST_F(KeyboardPlayTest, TheChosenBlockAloneIsFramed) {
  auto framed = [&](int block) {
    gx::GameObject* f = drag(block)->gameObject()->findChild("keyFrame");
    return f && !f->isPendingDestroy() && f->activeInHierarchy();
  };
  auto sr = [&](int block) { return drag(block)->gameObject()->GetComponent<gx::SpriteRenderer>(); };
  key(KeyCode::Tab);
  ASSERT_TRUE(framed(0)) << "the ring round the key block";
  gx::Bounds ring = drag(0)->gameObject()->findChild("keyFrame")->GetComponent<gx::SpriteRenderer>()->bounds();
  gx::Bounds block = sr(0)->bounds();
  EXPECT_LT(ring.min.x, block.min.x) << "the ring stands round the block, not inside it";
  EXPECT_GT(ring.max.y, block.max.y);
  EXPECT_EQ(sr(0)->stateTint, (gx::Color{1, 1, 1, 1})) << "the block keeps its own colour";
  key(KeyCode::Tab);
  EXPECT_FALSE(framed(0));
  EXPECT_TRUE(framed(1));
}
