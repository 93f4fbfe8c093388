// Hints: the panel's slides and lock, the stock, and which block a hint takes away.
#include "engine/store/PlayerPrefs.h"
#include "tests/game/PlayFixture.h"

using namespace gravenix;
using ::gravenix::testing::kKeyAndThree;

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
  tips->showTipPanel();  // ignored while sliding and while locked
  frames(15);
  tips->yesHandler();
  frames(15);
  EXPECT_EQ(blockNames().size(), 3u);
  main->OnRetryClick();
  frames(2);
  EXPECT_EQ(blockNames().size(), 4u);
  EXPECT_EQ(gx::PlayerPrefs::GetInt("tipRemain"), 2);  // hints used are not returned
}
