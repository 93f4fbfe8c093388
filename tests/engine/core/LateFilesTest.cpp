// Files that arrive after the start: what is pending and who is told on arrival.
#include "engine/core/LateFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace gx {
namespace {

class LateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::take(); }
  void TearDown() override { LateFiles::expect({}); }
};

TEST_F(LateFilesTest, PendingUntilArrivedWhateverTheSpelling) {
  LateFiles::expect({"/assets/sound/BGGame.ogg", "/fonts/cjk.otf"});
  EXPECT_TRUE(LateFiles::anyPending());
  EXPECT_TRUE(LateFiles::pending("/assets/./sound/BGGame.ogg"));
  EXPECT_TRUE(LateFiles::pending("/assets/x/../sound/BGGame.ogg"));
  EXPECT_FALSE(LateFiles::pending("/assets/sound/click.ogg"));
  LateFiles::arrived();
  EXPECT_FALSE(LateFiles::anyPending());
  EXPECT_FALSE(LateFiles::pending("/assets/sound/BGGame.ogg"));
}

TEST_F(LateFilesTest, WaitersRunOnceWhileTheirOwnerLivesAndMayDropOneAnother) {
  LateFiles::expect({"/a"});
  Object keeper;
  std::vector<const char*> ran;
  int second = 0;
  LateFiles::whenArrived(keeper, [&] {
    ran.push_back("first");
    LateFiles::unsubscribe(second);  // a waiter still to come, dropped by one before it
  });
  second = LateFiles::whenArrived(keeper, [&] { ran.push_back("second"); });
  {
    Object gone;
    LateFiles::whenArrived(gone, [&] { ran.push_back("owner gone"); });
  }
  int dropped = LateFiles::whenArrived(keeper, [&] { ran.push_back("unsubscribed"); });
  LateFiles::unsubscribe(dropped);
  LateFiles::whenArrived(keeper, [&] { ran.push_back("last"); });
  LateFiles::arrived();
  EXPECT_EQ(ran, (std::vector<const char*>{"first", "last"}));
  LateFiles::arrived();  // nothing more is expected: nobody runs twice
  EXPECT_EQ(ran.size(), 2u);
  // With nothing on its way a new waiter runs at once.
  LateFiles::whenArrived(keeper, [&] { ran.push_back("at once"); });
  EXPECT_EQ(ran.back(), std::string("at once"));
}

}  // namespace
}  // namespace gx
