// The level chooser: built buttons, locks and solved colours per difficulty, the input lock, slides and fades.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/MainScript.h"
#include "game/progress/BestResult.h"
#include "game/progress/SavedPlay.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/ui/UIControl.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class LevelMenuTest : public gravenix::testing::MenuFixture {
 protected:
  gx::GameObject* button(int n) {
    LevelMenu* m = chooser();
    return m && n >= 1 && n <= static_cast<int>(m->buttonArray.size())
               ? m->buttonArray[static_cast<size_t>(n - 1)].get()
               : nullptr;
  }
  bool lockShown(int n) {
    gx::GameObject* l = button(n) ? button(n)->findChild("lock") : nullptr;
    return l && l->activeSelf();
  }
  bool numberShown(int n) {
    gx::GameObject* t = button(n) ? button(n)->findChild("Text") : nullptr;
    return t && t->activeSelf();
  }
  bool inGrid(int n) {
    gx::GameObject* b = button(n);
    return b && b->parent() == chooser()->btnParent.get() && b->activeSelf();
  }
  gx::Color colour(int n) { return button(n)->GetComponent<gx::Image>()->tint; }
  void press(const char* difficulty) { chooser()->selectDifficulty(find(difficulty)); }
};

TEST_F(LevelMenuTest, BuildsEveryButtonOnceWithItsNumberAndSize) {
  open("LevelMenu");
  LevelMenu* m = chooser();
  ASSERT_TRUE(m);
  ASSERT_EQ(m->buttonArray.size(), 250u);
  struct Case {
    int n;
    int fontSize;
  };
  for (Case c : {Case{1, 33}, Case{9, 33}, Case{99, 33}, Case{100, 25}, Case{250, 25}}) {
    SCOPED_TRACE(c.n);
    gx::GameObject* b = button(c.n);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "level" + std::to_string(c.n));
    auto* t = b->findChild("Text")->GetComponent<gx::Text>();
    EXPECT_EQ(t->text, std::to_string(c.n));
    EXPECT_EQ(t->fontSize, c.fontSize);
  }
  EXPECT_TRUE(find("mainContainer"));
  EXPECT_TRUE(find("all_game")) << "the game scene is added beside the chooser";
  EXPECT_EQ(find("btnmedium")->GetComponentInChildren<gx::Text>()->text, "Medium");
  EXPECT_EQ(find("txttitle")->GetComponent<gx::Text>()->text, "Choose a level");
  EXPECT_EQ(find("confirm")->GetComponentInChildren<gx::Text>()->text, "Continue");
  // A second difficulty re-parents the same buttons, it does not make new ones.
  press("btnmedium");
  seconds(0.6f);
  press("btneasy");
  EXPECT_EQ(m->buttonArray.size(), 250u);
  EXPECT_EQ(m->btnParent->childCount(), 251) << "250 buttons and the template";
}

// Under the main menu the chooser's buttons wait for the first way in, and every way in finds them made.
TEST_F(LevelMenuTest, UnderTheMainMenuTheButtonsAreMadeOnTheFirstWayIn) {
  struct Case {
    const char* way;
    std::function<void(LevelMenu&)> in;
  };
  const Case cases[] = {
      {"Play", [](LevelMenu& m) { m.showLevels(); }},
      {"a difficulty chosen before any slide", [this](LevelMenu& m) { m.selectDifficulty(find("btnhard")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    open("MainMenu");
    LevelMenu* m = chooser();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->buttonArray.empty());
    EXPECT_EQ(find("confirm")->GetComponentInChildren<gx::Text>()->text, "Continue");
    c.in(*m);
    seconds(1.2f);
    ASSERT_EQ(m->buttonArray.size(), 250u);
    EXPECT_EQ(button(250)->name(), "level250");
    // Shown again, the same buttons.
    m->showLevels();
    seconds(1.2f);
    EXPECT_EQ(m->buttonArray.size(), 250u);
  }
}

TEST_F(LevelMenuTest, LocksNumbersAndColoursFollowProgress) {
  struct Expect {
    int n;
    bool inGrid, lock, number, solved;
  };
  struct Case {
    const char* name;
    int solvedEasy;      // easy levels 1..k solved in earlier runs
    const char* button;  // the difficulty pressed
    int difficulty;
    std::vector<Expect> expect;
  } cases[] = {
      {"fresh medium",
       0,
       "btnmedium",
       1,
       {{1, true, false, true, false},
        {2, true, true, false, false},
        {50, true, true, false, false},
        {51, false, true, false, false},
        {250, false, true, false, false}}},
      {"three easy solved",
       3,
       "btneasy",
       0,
       {{3, true, false, true, true},
        {4, true, false, true, false},
        {5, true, true, false, false},
        {250, true, true, false, false}}},
      {"a name outside the table keeps easy",
       3,
       "btnexpert_typo",
       0,
       {{4, true, false, true, false}, {5, true, true, false, false}, {250, true, true, false, false}}},
      {"a broken negative counter still opens level 1",
       -4,
       "btneasy",
       0,
       {{1, true, false, true, false}, {2, true, true, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    solved(0, c.solvedEasy);
    open("LevelMenu");
    gx::GameObject* middle = find("middle");
    const float shownY = middle->transform().localPosition().y;
    int before = clicks();
    if (gx::GameObject* b = find(c.button))
      chooser()->selectDifficulty(b);
    else {
      gx::GameObject* odd = gx::GameObject::create(c.button);
      chooser()->selectDifficulty(odd);
    }
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(GameData::difficulty, c.difficulty);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(middle->transform().localPosition().y, shownY + chooser()->moveY) << "the panel went down";
    EXPECT_FALSE(GameData::getInstance().isLock);
    int grid = 0;
    for (int n = 1; n <= 250; ++n) grid += inGrid(n);
    EXPECT_EQ(grid, GameData::totalLevel[static_cast<size_t>(c.difficulty)]);
    for (const Expect& e : c.expect) {
      SCOPED_TRACE("level " + std::to_string(e.n));
      EXPECT_EQ(inGrid(e.n), e.inGrid);
      if (!e.inGrid) {
        EXPECT_EQ(button(e.n)->parent(), nullptr);
        continue;
      }
      EXPECT_EQ(lockShown(e.n), e.lock);
      EXPECT_EQ(numberShown(e.n), e.number);
      EXPECT_EQ(colour(e.n), e.solved ? LevelMenu::kSolved : e.lock ? LevelMenu::kUnsolved : LevelMenu::kOpen)
          << "an open level must not look like a locked one";
    }
  }
}

TEST_F(LevelMenuTest, SolvedLevelsShowTheirBestStars) {
  solved(0, 3);
  gx::PlayerPrefs::SetInt(BestResult::starsKey(0, 0), 3);
  gx::PlayerPrefs::SetInt(BestResult::starsKey(0, 1), 1);
  open("LevelMenu");
  chooser()->selectDifficulty(find("btneasy"));
  seconds(0.6f);
  auto gold = [&](int n) {
    gx::GameObject* row = button(n)->findChild("stars");
    if (!row || !row->activeSelf()) return -1;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
      auto* img = row->findChild("star" + std::to_string(i))->GetComponent<gx::Image>();
      k += img->sprite && img->sprite->path == "gravenix/ui/icon_star_gold";
    }
    return k;
  };
  EXPECT_EQ(gold(1), 3);
  EXPECT_EQ(gold(2), 1);
  EXPECT_EQ(gold(3), -1) << "solved before results were kept: no stars, only the solved colour";
  EXPECT_EQ(gold(4), -1) << "not solved";
}

// A level left with moves wears a badge, solved or not; a locked level never does, whatever the store says.
TEST_F(LevelMenuTest, LevelsLeftWithMovesAreMarked) {
  solved(0, 2);
  for (int i : {1, 2, 9}) gx::PlayerPrefs::SetString(SavedPlay::key(0, i), "kept");
  open("LevelMenu");
  chooser()->selectDifficulty(find("btneasy"));
  seconds(0.6f);
  auto marked = [&](int n) {
    gx::GameObject* m = button(n)->findChild("inProgress");
    return m && m->activeSelf();
  };
  EXPECT_FALSE(marked(1)) << "nothing kept";
  EXPECT_TRUE(marked(2)) << "solved and left again with moves";
  EXPECT_TRUE(marked(3)) << "the open level, left with moves";
  EXPECT_FALSE(marked(10)) << "locked";
}

TEST_F(LevelMenuTest, ALockedLevelOnlyClicksAnOpenOneSlidesInAndStarts) {
  solved(0, 3);
  open("LevelMenu");
  press("btneasy");
  seconds(0.6f);
  GameData& gd = GameData::getInstance();
  gd.cLevel = 0;
  int before = clicks();
  chooser()->clickLevel(button(5));
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(gd.cLevel, 0);
  EXPECT_FALSE(gd.isLock);
  EXPECT_EQ(gx::ArgTween::Count(find("all_level")), 0);

  LevelMenu* lm = chooser();
  lm->clickLevel(button(4));
  EXPECT_EQ(gd.cLevel, 3);
  EXPECT_TRUE(gd.isLock);
  EXPECT_EQ(find("lb_level")->GetComponent<gx::Text>()->text, "4") << "the game panel shows the level at once";
  seconds(0.9f);
  EXPECT_TRUE(lm->gameObject()->activeSelf()) << "on while it slides";
  seconds(0.2f);
  EXPECT_FALSE(gd.isLock);
  EXPECT_FLOAT_EQ(localX("all_game"), 0);
  EXPECT_FLOAT_EQ(lm->transform().localPosition().x, -lm->moveX);
  EXPECT_FALSE(lm->gameObject()->activeSelf()) << "switched off behind the game panel, where it would be laid out";
  frames(3);
  EXPECT_TRUE(find("gridContainer")) << "the board of the chosen level is built";
}

TEST_F(LevelMenuTest, TheInputLockHoldsOffSecondPressesButNotBack) {
  struct Case {
    const char* name;
    bool ignored;
  } cases[] = {{"difficulty", true}, {"level", true}, {"back", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    open("LevelMenu");
    press("btnmedium");  // the difficulty panel slides for 0.5 s and holds the lock
    ASSERT_TRUE(GameData::getInstance().isLock);
    int before = clicks();
    const std::string scene = active();
    if (std::string(c.name) == "difficulty")
      press("btnhard");
    else if (std::string(c.name) == "level")
      chooser()->clickLevel(button(1));
    else
      chooser()->backMain();
    EXPECT_EQ(clicks() - before, c.ignored ? 0 : 1);
    EXPECT_EQ(GameData::difficulty, 1);
    EXPECT_EQ(GameData::getInstance().cLevel, 0);
    EXPECT_EQ(chooser()->mask->gameObject()->activeSelf(), !c.ignored) << "only back gets through: it fades out";
  }
}

TEST_F(LevelMenuTest, FadesRunOnUnscaledTimeAndASecondFadeIsIgnored) {
  open("LevelMenu");
  LevelMenu* m = chooser();
  gx::Time::setTimeScale(0);  // as under the pause dialog: fades still run
  m->backMain();              // no main menu panel here: fade to black, then the main menu
  gx::Image* mask = m->mask.get();
  ASSERT_TRUE(mask->gameObject()->activeSelf());
  seconds(0.5f);
  const float halfway = mask->tint.a;
  EXPECT_GT(halfway, 0.f);
  EXPECT_LT(halfway, 1.f);
  m->fadeIn("Game");  // ignored: a fade runs
  EXPECT_FLOAT_EQ(mask->tint.a, halfway);
  EXPECT_EQ(active(), "LevelMenu");
  seconds(0.6f);
  frames(2);
  EXPECT_EQ(active(), "MainMenu");
  EXPECT_FALSE(GameData::getInstance().isLock);

  LevelMenu* again = chooser();
  ASSERT_TRUE(again);
  again->fadeOut();
  EXPECT_FLOAT_EQ(again->mask->tint.a, 1);
  seconds(1.1f);
  EXPECT_FALSE(again->mask->gameObject()->activeSelf());
}

TEST_F(LevelMenuTest, PanelsSlideBetweenMenuAndLevels) {
  open("MainMenu");
  LevelMenu* m = chooser();
  const float w = m->moveX;
  ASSERT_GT(w, 0);
  EXPECT_FLOAT_EQ(localX("all_level"), w) << "waits one panel width to the right";
  EXPECT_FLOAT_EQ(localX("all_game"), w);
  m->showLevels();
  EXPECT_TRUE(GameData::getInstance().isLock);
  m->showLevels();  // a second press during the slide
  // The main menu's parts rest while the chooser covers the screen, all but the cross-promotion list (its
  // entrance would replay); the ones already off stay off after it comes back.
  gx::GameObject* logo = find("logo");
  gx::GameObject* promo = find("promo");
  ASSERT_TRUE(logo && promo);
  gx::GameObject* hidden = gx::GameObject::create("hiddenPart");
  hidden->setParent(find("all_mainMenu"));
  hidden->SetActive(false);
  seconds(1.1f);
  EXPECT_FLOAT_EQ(localX("all_level"), 0);
  EXPECT_FLOAT_EQ(localX("all_mainMenu"), -w);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_FALSE(logo->activeSelf());
  EXPECT_TRUE(promo->activeSelf());
  m->backMain();
  EXPECT_TRUE(logo->activeSelf()) << "on before it slides back in";
  seconds(1.1f);
  EXPECT_FLOAT_EQ(localX("all_mainMenu"), 0);
  EXPECT_FLOAT_EQ(localX("all_level"), w);
  EXPECT_FALSE(GameData::getInstance().isLock);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(logo->activeSelf() && promo->activeSelf());
}

TEST_F(LevelMenuTest, ContinueOpensTheNextUnsolvedLevelAndNeverOnePastTheLast) {
  struct Case {
    const char* button;
    int solvedUpTo;
    int expected;
  };
  for (Case c :
       {Case{"btnmedium", 0, 0}, Case{"btnmedium", 3, 3}, Case{"btnmedium", 49, 49}, Case{"btnexpert", 50, 49}}) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.solvedUpTo));
    SetUp();
    solved(LevelMenu::difficultyOf(c.button), c.solvedUpTo);
    open("LevelMenu");
    press(c.button);
    seconds(0.6f);
    chooser()->continueLevel();
    EXPECT_EQ(GameData::getInstance().cLevel, c.expected);
    seconds(1.1f);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FLOAT_EQ(localX("all_game"), 0);
    EXPECT_EQ(find("lb_level")->GetComponent<gx::Text>()->text, std::to_string(c.expected + 1));
  }
}

// A difficulty solved to its last level says so in the chooser's title, and continue goes on to the next
// difficulty; the last difficulty has none, so its continue opens its last level as before.
TEST_F(LevelMenuTest, ASolvedDifficultySaysSoAndContinueOffersTheNextOne) {
  solved(0, 250);
  open("LevelMenu");
  press("btneasy");
  seconds(0.6f);
  EXPECT_EQ(find("txttitle")->GetComponent<gx::Text>()->text, "Easy complete!");
  gx::Text* caption = find("confirm")->GetComponentInChildren<gx::Text>();
  EXPECT_EQ(caption->text, "On to Medium");
  const int before = clicks();
  chooser()->continueLevel();
  frames(2);
  EXPECT_EQ(GameData::difficulty, 1);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(find("txttitle")->GetComponent<gx::Text>()->text, "Medium: choose a level");
  EXPECT_EQ(caption->text, "Continue");
  EXPECT_TRUE(inGrid(50) && !inGrid(51));
  EXPECT_FLOAT_EQ(localX("all_level"), 0);  // still the chooser, now of medium
}

}  // namespace

namespace {
// The difficulty card's rectangle on screen: x, y of its lower-left and upper-right corners.
std::vector<int> screenRect(gx::GameObject* g) {
  auto* rt = g ? g->GetComponent<gx::RectTransform>() : nullptr;
  if (!rt) return {};
  gx::Vec3 c[4];
  rt->GetWorldCorners(c);
  return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(c[0].y)),
          static_cast<int>(std::lround(c[2].x)), static_cast<int>(std::lround(c[2].y))};
}
}  // namespace

TEST_F(LevelMenuTest, TheDifficultyCardComesBackWhereItWasShown) {
  struct Case {
    const char* scene;
    bool viaMenu;
    const char* back;  // the operation that brings the card back
  };
  for (Case c : {Case{"MainMenu", true, "chooseDiff"}, Case{"MainMenu", true, "refreshLevel"},
                 Case{"LevelMenu", false, "chooseDiff"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.back);
    SetUp();
    open(c.scene);
    if (c.viaMenu) {
      chooser()->showLevels();
      seconds(1.1f);
    }
    const std::vector<int> shown = screenRect(find("middle"));
    ASSERT_EQ(shown.size(), 4u);
    press("btnmedium");
    seconds(0.6f);
    EXPECT_NE(screenRect(find("middle")), shown) << "the card slid away";
    if (std::string(c.back) == "chooseDiff")
      chooser()->chooseDiff();
    else
      chooser()->refreshLevel();
    seconds(0.5f);
    EXPECT_EQ(screenRect(find("middle")), shown);
    EXPECT_FALSE(GameData::getInstance().isLock);
  }
}

TEST_F(LevelMenuTest, GameTimeStaysStoppedUnderThePauseThroughADialogOnTopAndBack) {
  solved(0, 3);
  open("MainMenu");
  chooser()->showLevels();
  seconds(1.1f);
  press("btneasy");
  seconds(0.6f);
  chooser()->clickLevel(button(2));
  seconds(1.2f);
  frames(3);
  ASSERT_FLOAT_EQ(localX("all_game"), 0);
  DialogPause::Show();
  seconds(0.5f);
  ASSERT_EQ(gx::Time::timeScale(), 0.f);
  gx::GameObject* ui = UIControl::root();
  ui->findChild(DialogPause::kName)->GetComponent<DialogPause>()->onRankClick();
  seconds(0.5f);
  backKey();  // closes the rank dialog on top, which starts time again on its way out
  seconds(1.f);
  EXPECT_TRUE(ui->findChild(DialogPause::kName)) << "the pause dialog is still up";
  EXPECT_EQ(gx::Time::timeScale(), 0.f) << "game time runs under the pause dialog";
}
