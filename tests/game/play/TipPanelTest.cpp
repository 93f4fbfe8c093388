// Hints: the panel's slides and lock, the stock, and which block a hint takes away.
#include <functional>

#include "engine/core/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/game/PlayFixture.h"

using namespace gravenix;
using ::gravenix::testing::kKeyAndThree;
using ::gravenix::testing::kOpenRoad;

namespace {
class TipPanelTest : public ::gravenix::testing::PlayFixture {
 protected:
  void useHint() {
    tips->showTipPanel();
    frames(15);
    ASSERT_TRUE(tips->isShowed);
    tips->yesHandler();
    frames(15);
  }
  std::vector<std::string> blockNames() {
    std::vector<std::string> out;
    for (auto& c : grid()->children())
      if (c->name().size() <= 2) out.push_back(c->name());
    return out;
  }
};
}  // namespace

TEST_F(TipPanelTest, HintsTakeTheBlocksInLevelOrderAndDisableTheButtonAtTheLast) {
  gx::PlayerPrefs::SetInt("tipRemain", 5);
  start(std::string(kKeyAndThree) + "\n");
  gx::Ref<gx::GameObject> a(grid()->child(1)), b(grid()->child(2)), c(grid()->child(3));
  useHint();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(GravenixData::getInstance().blockState[2][2], 0);
  EXPECT_EQ(GravenixData::getInstance().blockState[2][3], 0);
  useHint();
  EXPECT_FALSE(b);
  EXPECT_TRUE(interactable("btnTip"));
  useHint();
  EXPECT_FALSE(c);
  EXPECT_EQ(blockNames(), (std::vector<std::string>{"1"}));
  EXPECT_FALSE(interactable("btnTip"));
  EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 2);
  EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST_F(TipPanelTest, WithNoHintsYesOpensTheObtainPanelAndKeepsTheBoardLocked) {
  gx::PlayerPrefs::SetInt("tipRemain", 0);
  start(std::string(kKeyAndThree) + "\n");
  useHint();
  EXPECT_TRUE(panelBuy->activeSelf());
  EXPECT_TRUE(GameData::getInstance().isLock);
  EXPECT_EQ(grid()->childCount(), 5);
}

TEST_F(TipPanelTest, TheLastHintIsStoredAndTheLabelSaysSoWithinTwentyOneFrames) {
  gx::PlayerPrefs::SetInt("tipRemain", 1);
  start(std::string(kKeyAndThree) + "\n");
  useHint();
  EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 0);
  EXPECT_EQ(GameData::getInstance().tipRemain, 0);
  frames(21);
  EXPECT_EQ(text("lb_notip"), "buyTip");  // the key itself: this scene has no text table
}

TEST_F(TipPanelTest, TheBoardIgnoresThePlayerWhileThePanelIsOpenAndRetryBringsBlocksBack) {
  gx::PlayerPrefs::SetInt("tipRemain", 3);
  start(std::string(kKeyAndThree) + "\n");
  tips->showTipPanel();
  EXPECT_TRUE(GameData::getInstance().isLock);
  tips->showTipPanel();  // ignored while sliding in
  frames(15);
  ASSERT_NEAR(tipCardX(), 0, 1e-4);

  // The player tries the board, the hint button and retry while the panel is up: none of them answers.
  gx::GameObject* a = blocks()[1];
  const gx::Vec3 before = a->transform().position();
  dragCells(a, 0, -2);
  frames(20);
  EXPECT_EQ(a->transform().position(), before);
  EXPECT_EQ(GravenixData::getInstance().blockState[2][2], 1);
  EXPECT_EQ(GravenixData::getInstance().blockState[2][0], 0);
  tips->showTipPanel();
  frames(15);
  EXPECT_NEAR(tipCardX(), 0, 1e-4) << "the hint button closed the panel";
  gx::Ref<gx::GameObject> board(grid());
  main->OnRetryClick();
  frames(2);
  EXPECT_TRUE(board) << "retry rebuilt the board under the panel";

  tips->yesHandler();
  frames(15);
  EXPECT_EQ(blocks().size(), 3u);
  EXPECT_FALSE(GameData::getInstance().isLock);
  main->OnRetryClick();
  frames(2);
  EXPECT_EQ(blocks().size(), 4u);
  EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 2);  // hints used are not returned
}

// From the key block's release on the exit until the pop-up's next, the level is won: whatever reaches the
// hint panel (its buttons, or its methods called by data) opens nothing, spends nothing, takes no block
// and leaves the board locked.
TEST_F(TipPanelTest, AWonLevelGetsNoHintPanelAndNoHint) {
  struct Row {
    const char* name;
    std::function<void(TipPanel&)> reach;
  };
  const Row rows[] = {
      {"the hint button", [](TipPanel& t) { t.showTipPanel(); }},
      {"the panel's toggle", [](TipPanel& t) { gx::SendMessage(t.gameObject(), "showOrHideTipPanel"); }},
      {"the no button", [](TipPanel& t) { t.noHandler(); }},
      {"the yes button", [](TipPanel& t) { t.yesHandler(); }},
      {"the buy button", [](TipPanel& t) { t.buyNow(); }},
      {"using a hint", [](TipPanel& t) { gx::SendMessage(t.gameObject(), "showTip"); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    gx::PlayerPrefs::SetInt("tipRemain", 3);
    start(std::string(kOpenRoad) + "\n" + kOpenRoad + "\n");
    const float hidden = tipCardX();
    dragCells(blocks()[0], 4, 0);
    frames(5);
    ASSERT_TRUE(GameData::getInstance().isLock) << "the key block did not win";
    GameData& gd = GameData::getInstance();
    auto nothingHappened = [&](const char* when) {
      SCOPED_TRACE(when);
      r.reach(*tips);
      frames(20);
      tips->noHandler();  // and the player closes whatever may have opened
      frames(20);
      EXPECT_NEAR(tipCardX(), hidden, 1e-4);
      EXPECT_EQ(gd.tipRemain, 3);
      EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 3);
      EXPECT_EQ(blocks().size(), 3u);
      EXPECT_TRUE(gd.isLock);
      EXPECT_FALSE(panelBuy->activeSelf());
    };
    nothingHappened("while the key block slides off");
    EXPECT_FALSE(panelWin->activeSelf()) << "the slide must still be running";
    frames(120);
    ASSERT_TRUE(panelWin->activeSelf());
    nothingHappened("under the win pop-up");

    // Next: the new level takes hints again.
    main->OnContinueEventHandler();
    frames(3);
    EXPECT_FALSE(gd.isLock);
    tips->showTipPanel();
    frames(15);
    EXPECT_NEAR(tipCardX(), 0, 1e-4);
    tips->yesHandler();
    frames(15);
    EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 2);
    EXPECT_EQ(blocks().size(), 2u);
    EXPECT_FALSE(gd.isLock);
  }
}
