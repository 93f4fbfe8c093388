// Coming back to a level left with moves: the same board and history, and what ends the kept play.
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/SavedPlay.h"
#include "tests/game/play/MovesFixture.h"

using namespace gravenix;
using ::gravenix::testing::expectNear;
using gx::PlayerPrefs;

namespace {
class ResumeTest : public ::gravenix::testing::MovesFixture {
 protected:
  // A new run of the game on the same store: nothing of the last one is kept but what it stored.
  void relaunch(int difficulty = 0, int level = 0) {
    gx::Engine::reset();
    gx::Resources::clearCache();
    GameData::resetForTests();
    GameManager::resetForTests();
    GravenixData::resetForTests();
    Board::resetForTests();
    gx::Input::clear();
    begin(1, difficulty, level);
    frames(3);
  }
  // A down, B down, C up: three moves that leave the key blocked by C.
  void threeMoves() {
    slide(1, 0, -2);
    slide(2, 0, -2);
    slide(3, 0, 1);
  }
  std::string kept() { return PlayerPrefs::GetString(SavedPlay::key(0, 0)); }
};
}  // namespace

TEST_F(ResumeTest, ARelaunchComesBackToTheSameBoardMovesAndHistory) {
  begin();
  threeMoves();
  ASSERT_EQ(Board::current().moves(), 3);
  ASSERT_TRUE(moves->undo());
  frames(15);
  const puzzle::Level board = Board::current().level();
  const std::vector<gx::Vec3> pictures = positions();
  ASSERT_TRUE(SavedPlay::inProgress(0, 0));

  relaunch();
  EXPECT_EQ(Board::current().level(), board);
  EXPECT_EQ(Board::current().moves(), 2);
  EXPECT_EQ(text("lb_moves"), "2");
  expectNear(positions(), pictures);
  // The history came back with it: the move undone can be redone, and all the way back to the start.
  ASSERT_TRUE(moves->redo());
  frames(15);
  EXPECT_EQ(Board::current().moves(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(moves->undo()) << i;
    frames(15);
  }
  EXPECT_EQ(Board::current().level(), Board::current().start());
  // Back at the start with moves to redo is still a play to come back to, redo and all.
  EXPECT_TRUE(SavedPlay::inProgress(0, 0));
  relaunch();
  EXPECT_EQ(Board::current().moves(), 0);
  EXPECT_EQ(MovePanel::redoRefusal(), "");
  // A new move ends what could be redone, and a board at its start with nothing to redo is not kept.
  slide(1, 0, -2);
  EXPECT_EQ(MovePanel::redoRefusal(), "Nothing to redo");
  ASSERT_TRUE(moves->undo());
  frames(15);
  ASSERT_TRUE(moves->redo());
  frames(15);
  relaunch();
  EXPECT_EQ(Board::current().moves(), 1);
  main->OnRetryClick();
  EXPECT_FALSE(SavedPlay::inProgress(0, 0));
}

// Each way of ending the level's play: what is kept afterwards, and what a return finds.
TEST_F(ResumeTest, AWinARetryOrAHintEndWhatIsKeptAndLeavingDoesNot) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool keptAfter;
    int movesOnReturn;
  };
  const Case cases[] = {
      {"left as it is", [] {}, true, 3},
      {"a retry", [this] { main->OnRetryClick(); }, false, 0},
      {"a hint",
       [this] {
         tips->showTipPanel();
         frames(15);
         tips->yesHandler();
       },
       false, 0},
      {"the back key", [this] { back(); }, true, 3},
      {"the win",
       [this] {
         moves->undo();  // C down again, then the key drives out
         frames(15);
         slide(0, 4, 0, false);
         frames(150);
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    relaunch();
    ASSERT_EQ(Board::current().moves(), 0) << "the case before left nothing kept";
    threeMoves();
    c.act();
    frames(15);
    EXPECT_EQ(SavedPlay::inProgress(0, 0), c.keptAfter);
    relaunch();
    EXPECT_EQ(Board::current().moves(), c.movesOnReturn);
    main->OnRetryClick();
    frames(3);
  }
}

// What is kept belongs to one level: another level starts at its own start, and the editor's test play
// keeps nothing.
TEST_F(ResumeTest, AKeptPlayBelongsToItsLevelOnly) {
  begin(3, 0, 0);
  threeMoves();
  relaunch(0, 1);
  EXPECT_EQ(Board::current().moves(), 0);
  relaunch(1, 0);
  EXPECT_EQ(Board::current().moves(), 0);
  relaunch(0, 0);
  EXPECT_EQ(Board::current().moves(), 3);

  PlayerPrefs::DeleteAll();
  GameData::getInstance().isTesting = true;
  GameData::getInstance().testData = *gx::parseJson(::gravenix::testing::kKeyAndThree);
  SavedPlay::keep(Board::current());
  EXPECT_FALSE(SavedPlay::inProgress(0, 0)) << "a test play is never kept";
}

// A kept play that does not fit the level (a corrupt store, a changed level line) is logged and dropped;
// the level starts afresh and the other progress stays.
TEST_F(ResumeTest, AKeptPlayThatDoesNotFitIsDroppedWithAClearLine) {
  begin();
  threeMoves();
  const std::string good = kept();
  auto edited = [&](const char* from, const char* to) {
    std::string s = good;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, std::string(from).size(), to);
  };
  struct Case {
    const char* name;
    std::string value;
    const char* why;
  };
  const Case cases[] = {
      {"not JSON", "{\"made\":[[1,2", "not a JSON object"},
      {"a list", "[1,2,3]", "not a JSON object"},
      {"moves of two numbers", edited("[1,2,0]", "[1,2]"), "unreadable"},
      {"a move as text", edited("[1,2,0]", "[\"1\",2,0]"), "unreadable"},
      {"no moves taken back", edited(",\"undone\":[]", ""), "unreadable"},
      {"another level's fingerprint", edited("\"level\":\"", "\"level\":\"0"), "another version of the level"},
      {"a move through a block", edited("[1,2,0]", "[0,0,4]"), "does not follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("gravenix_0_3", 1);
    PlayerPrefs::SetString(SavedPlay::key(0, 0), c.value);
    gx::Log::take();
    relaunch();
    EXPECT_EQ(Board::current().moves(), 0);
    EXPECT_EQ(Board::current().level(), Board::current().start());
    EXPECT_TRUE(gx::Log::contains(c.why));
    EXPECT_FALSE(SavedPlay::inProgress(0, 0));
    EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_3"), 1);
  }
  // A number where the entry's text belongs is no kept play at all, and is left alone.
  PlayerPrefs::SetInt(SavedPlay::key(0, 0), 7);
  relaunch();
  EXPECT_EQ(Board::current().moves(), 0);
}
