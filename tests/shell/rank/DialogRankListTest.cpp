// The rank list: where the player's row goes, how rows and header are numbered, and the dialog's life.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/rank/DialogRankList.h"
#include "shell/rank/DialogRankList_Item.h"
#include "shell/rank/RankList.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;
using Player = RankList::RankPlayer;

namespace {

// A list of n entries whose values fall from top by step.
std::vector<Player> ladder(int n, int top = 300, int step = 3) {
  std::vector<Player> out;
  // With the defaults, 200 entries run from 300 down to 300 - 199 × 3 = -297. The index in the
  // name shows which entry a row came from.
  for (int i = 0; i < n; ++i) out.emplace_back(nullptr, "p" + std::to_string(i), top - i * step);
  return out;
}

// The input to the rank calculation together with the window of rows expected around the player.
struct RowsCase {
  const char* name;
  std::vector<Player> list;
  int level;
  int rank;        // entries with a greater value
  int firstEntry;  // index of the first entry shown, -1 when none is above the player
  // Includes the player's own row, so an empty list still gives 1.
  size_t rows;
};

// These cases call static functions on plain lists, so they need no scene or dialog.
class RankRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(RankRows, HeaderRowsAndPositionsAgree) {
  const RowsCase& c = GetParam();
  int rank = DialogRankList::rankOf(c.list, c.level);
  EXPECT_EQ(rank, c.rank);
  // The rank just computed is passed on, so the header and the rows work from one figure; 50 is
  // the most rows allowed.
  auto rows = DialogRankList::rows(c.list, c.level, rank, 50, nullptr);
  ASSERT_EQ(rows.size(), c.rows);
  int you = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_EQ(rows[i].number, rows[i - 1].number + 1) << "positions run on without a gap";
    }
    if (rows[i].player.name == "You") {
      EXPECT_EQ(you, -1) << "one player row";
      // From here on a row counts as below the player, which the comparison in the other branch
      // relies on.
      you = static_cast<int>(i);
      EXPECT_EQ(rows[i].player.value, c.level);
      // The header states "Your rank " + (rank + 1); the row shows number + 1.
      EXPECT_EQ(rows[i].number, rank);
    } else {
      // Every entry above the player has more levels, every entry below at most as many.
      EXPECT_EQ(rows[i].player.value > c.level, you == -1) << rows[i].player.value;
    }
  }
  ASSERT_GE(you, 0);
  // Caps the entries above the player. With rank 50 the first entry shown is 30, so 20 rows come
  // before the player's; with rank 2 there are just the two.
  EXPECT_LE(you, DialogRankList::rowsAbove);
  if (c.firstEntry < 0)
    EXPECT_EQ(you, 0);
  else
    EXPECT_EQ(rows[0].player.name, c.list[static_cast<size_t>(c.firstEntry)].name);
}

// In the middle case 300 - 3i > 150 holds for i = 0 to 49, so the rank is 50. At level 153 entry
// 49 is a tie, which is not greater, so the rank is 49 and the player goes before it. Near the
// bottom, entries 177 to 199 are 23 rows and the player makes 24.
const RowsCase kRowsCases[] = {
    {"AboveEveryEntry", ladder(200), 400, 0, -1, 50},
    {"EqualToTheBestEntry", ladder(200), 300, 0, -1, 50},
    {"InTheTopThree", ladder(200), 296, 2, 0, 50},
    {"InTheMiddle", ladder(200), 150, 50, 30, 50},
    {"TiedWithAnEntryGoesFirst", ladder(200), 153, 49, 29, 50},
    {"NearTheBottom", ladder(200), -290, 197, 177, 24},
    {"BelowEveryEntry", ladder(200), -1000, 200, 180, 21},
    {"EmptyList", {}, 5, 0, -1, 1},
    {"ShortList", ladder(5), 294, 2, 0, 6},
};
// The case name becomes part of the test's name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RankRows, ::testing::ValuesIn(kRowsCases),
                         [](const ::testing::TestParamInfo<RowsCase>& i) { return std::string(i.param.name); });

// Drives the real dialog through Show and onClose and reads the result from its texts, colours and
// alpha. kit() has to come before a successful Show, since without a UI root nothing opens. The
// player's level comes from the stored progress, unless a test sets levelsPassed.
class DialogRankListTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::PlayerPrefs::DeleteAll();
    // This function is static and would carry over from an earlier test, so it is cleared to make
    // stored progress count again.
    DialogRankList::levelsPassed = nullptr;
  }
  void TearDown() override {
    gx::PlayerPrefs::DeleteAll();
    KitScene::TearDown();
  }
  // Looked up afresh on each call, so it follows closing and reopening. It is null while no dialog
  // exists, so grid() and item() need an open one.
  static gx::GameObject* dialog() { return UIControl::root()->findChild("DialogRankList"); }
  static gx::GameObject* grid() { return dialog()->findChild("card/scroll/viewport/content"); }
  static std::string textOf(gx::GameObject* row, const char* child) {
    return row->findChild(child)->GetComponent<gx::Text>()->text;
  }
  static DialogRankList_Item* item(int i) { return grid()->child(i)->GetComponent<DialogRankList_Item>(); }
};

TEST_F(DialogRankListTest, HeaderAndRowsAgreeAtTheTopTheMiddleAndTheBottom) {
  kit();
  struct Case {
    const char* name;
    int passed;
  } cases[] = {{"top", 260}, {"middle", 90}, {"bottom", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::PlayerPrefs::SetInt("levelPassed0", c.passed);
    gx::Log::take();
    gx::GameObject* d = DialogRankList::Show(-1);
    ASSERT_NE(d, nullptr);
    // The rows and the header are read only after a frame has run on the opened dialog.
    frame();
    auto* drl = d->GetComponent<DialogRankList>();
    // The player stands on the level after the last one passed, so 260 passed gives level 261.
    int level = c.passed + 1;
    EXPECT_EQ(drl->level, level);
    EXPECT_TRUE(gx::Log::contains("Debug rank " + std::to_string(drl->rank)));
    std::string header = d->findChild("card/yourRank")->GetComponent<gx::Text>()->text;
    EXPECT_EQ(header, "Your rank " + std::to_string(drl->rank + 1) + " with " + std::to_string(level) + " levels");
    int you = -1;
    for (int i = 0; i < grid()->childCount(); ++i)
      if (textOf(grid()->child(i), "name") == "You") you = i;
    ASSERT_GE(you, 0);
    // The stored rank starts at 0 and both texts add 1: rank 4 reads "Your rank 5" in the header
    // and "5." in the row.
    EXPECT_EQ(textOf(grid()->child(you), "number"), std::to_string(drl->rank + 1) + ".");
    EXPECT_EQ(textOf(grid()->child(you), "value"), std::to_string(level));
    EXPECT_LE(grid()->childCount(), 50);
    // Close and open again for the next case: rows are rebuilt from scratch.
    drl->onClose();
    // The fade-out has to finish before the next case, because Show during a fade returns the old
    // dialog.
    run(0.4f);
    EXPECT_EQ(UIControl::root()->findChild("DialogRankList"), nullptr);
  }
}

TEST_F(DialogRankListTest, TopThreeColoursAndThePlayersOwnRow) {
  kit();
  gx::PlayerPrefs::SetInt("levelPassed0", 400);  // the player is first
  DialogRankList::Show(0);
  frame();
  DialogRankList_Item* first = item(0);
  EXPECT_EQ(textOf(grid()->child(0), "name"), "You");
  EXPECT_EQ(first->panel->tint, first->player1) << "the player in first place keeps the gold";
  EXPECT_EQ(item(1)->panel->tint, item(1)->player2);
  EXPECT_EQ(item(2)->panel->tint, item(2)->player3);
  EXPECT_EQ(item(3)->panel->tint, gx::Color::white());
  DialogRankList::levelsPassed = [] { return 100; };  // a game answering from its own record
  // Hidden without being closed, so the next Show has to bring it up again with rows for the new
  // level.
  dialog()->SetActive(false);
  DialogRankList::Show(-1);
  frame();
  for (int i = 0; i < grid()->childCount(); ++i)
    if (textOf(grid()->child(i), "name") == "You") {
      EXPECT_EQ(item(i)->panel->tint, item(i)->playerColor);
      gx::Vec3 rest = grid()->child(i)->transform().localScale();
      run(0.5f);
      EXPECT_GT(grid()->child(i)->transform().localScale().x, rest.x) << "the player's row pulses";
    }
}

TEST_F(DialogRankListTest, SetupShowsZeroForANegativeValueAndStylesAnEntryNamedYou) {
  kit();
  DialogRankList::Show(-1);
  frame();
  DialogRankList_Item* row = item(5);
  // The position passed in starts at 0, so 5 is shown as "6.", and the value -7 is shown as 0.
  row->setup(5, Player(nullptr, "Ghost", -7));
  EXPECT_EQ(textOf(row->gameObject(), "value"), "0");
  EXPECT_EQ(textOf(row->gameObject(), "number"), "6.");
  // The name alone selects the player's style; the row was an ordinary one a moment ago.
  row->setup(5, Player(nullptr, "You", 3));
  EXPECT_EQ(row->panel->tint, row->playerColor);
}

TEST_F(DialogRankListTest, OneListUnderTheRootAndItsDrawingOrder) {
  EXPECT_EQ(DialogRankList::Show(0), nullptr) << "no UI root, nothing opens";
  kit();
  gx::GameObject* root = UIControl::root();
  // With three siblings present, the last place and index 1 are different, so the two placements
  // below can be told apart.
  for (int i = 0; i < 3; ++i) gx::GameObject::create("other" + std::to_string(i), root);
  gx::GameObject* d = DialogRankList::Show(-1);
  EXPECT_EQ(d->siblingIndex(), root->childCount() - 1) << "-1 leaves it where it was created";
  EXPECT_EQ(DialogRankList::Show(0), d) << "the same dialog again";
  // Showing an open dialog again also moves it: 0 puts it at index 1 here.
  EXPECT_EQ(d->siblingIndex(), 1);
  int named = 0;
  for (auto& c : root->children()) named += c->name() == "DialogRankList";
  EXPECT_EQ(named, 1);
}

TEST_F(DialogRankListTest, FadesInAndOutOnRealTime) {
  kit();
  // With game time stopped, the fades can advance only on real time.
  gx::Time::setTimeScale(0);
  gx::GameObject* d = DialogRankList::Show(0);
  frame();
  auto* g = d->GetComponent<gx::CanvasGroup>();
  EXPECT_LT(g->groupAlpha, 0.2f);
  run(0.35f);
  EXPECT_FLOAT_EQ(g->groupAlpha, 1);
  d->GetComponent<DialogRankList>()->onClose();
  run(0.15f);
  EXPECT_LT(g->groupAlpha, 0.8f);
  // Opening has to cancel the pending removal as well as turn the fade round. Otherwise the dialog
  // would be destroyed during the next wait, and g would point to a dead component.
  EXPECT_EQ(DialogRankList::Show(-1), d) << "opened again while fading out";
  run(0.4f);
  EXPECT_FLOAT_EQ(g->groupAlpha, 1);
  d->GetComponent<DialogRankList>()->onClose();
  // Taken while the dialog is alive, so that its destruction can be seen without touching the raw
  // pointer.
  gx::Ref<gx::GameObject> ref(d);
  run(0.4f);
  EXPECT_FALSE(ref);
}

// The template's fictitious players: ordered, and each one a draw that getRandom can make.
TEST_F(DialogRankListTest, TheTemplatesListIsOrderedAndMadeFromItsNameMaterial) {
  kit();
  gx::GameObject* d = DialogRankList::Show(-1);
  auto* list = d->GetComponent<RankList>();
  ASSERT_GE(list->listPlayer.size(), 150u);
  ASSERT_EQ(list->list_Element.size(), 11u);
  std::set<std::string> flags;
  for (size_t i = 0; i < list->listPlayer.size(); ++i) {
    const Player& p = list->listPlayer[i];
    SCOPED_TRACE(p.name);
    if (i > 0) {
      // A result of 0 passes, so equal values may stand side by side in either order.
      EXPECT_LE(RankList::SortByValue(list->listPlayer[i - 1], p), 0);
    }
    ASSERT_NE(p.fag, nullptr);
    flags.insert(p.fag->path);
    bool made = false;
    for (auto& e : list->list_Element) {
      // A name must be built from the material of the element with the player's own flag; a match
      // under another flag does not count.
      if (e.fag != p.fag) continue;
      // First and last names are paired within one gender's lists, so a first name from one and a
      // last name from the other would not pass.
      for (bool female : {false, true}) {
        auto& first = female ? e.listFristNameF : e.listFristName;
        auto& last = female ? e.listLastNameF : e.listLastName;
        for (auto& f : first) {
          // An element without last names makes players from the first name alone.
          if (last.empty()) made |= p.name == f;
          for (auto& l : last) made |= p.name == f + " " + l;
        }
      }
    }
    EXPECT_TRUE(made);
  }
  // The list has 11 elements, so 11 different flag paths mean that none of them went unused.
  EXPECT_EQ(flags.size(), 11u) << "every nationality appears";
  gx::Random::seed(3);
  for (int i = 0; i < 20; ++i) {
    Player p = list->getRandom(42);
    EXPECT_EQ(p.value, 42);
    EXPECT_FALSE(p.name.empty());
    EXPECT_NE(p.fag, nullptr);
  }
  RankList empty;
  // With no name material to draw from, getRandom falls back to a fixed name instead of failing.
  EXPECT_EQ(empty.getRandom(1).name, "Player");
}

}  // namespace
