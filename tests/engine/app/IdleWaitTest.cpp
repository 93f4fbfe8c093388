// When the loop may stop ticking at the display's pace: only after a run of frames that drew nothing.
#include "engine/app/IdleWait.h"

#include <gtest/gtest.h>

using gx::IdleWait;

TEST(IdleWaitTest, StillOnlyAfterARunOfUndrawnFramesAndAwakeAtTheNextDrawnOne) {
  IdleWait w;
  long drawn = 0;
  w.frameDone(++drawn);
  for (int i = 1; i < IdleWait::kStillFrames; ++i) {
    w.frameDone(drawn);
    EXPECT_FALSE(w.still()) << i;
  }
  w.frameDone(drawn);
  EXPECT_TRUE(w.still());
  w.frameDone(drawn);
  EXPECT_TRUE(w.still()) << "stays still while nothing is drawn";
  w.frameDone(++drawn);
  EXPECT_FALSE(w.still()) << "one changed picture (a press, a tween starting) brings the display's pace back";
  for (int i = 0; i < IdleWait::kStillFrames - 1; ++i) w.frameDone(drawn);
  EXPECT_FALSE(w.still()) << "and the count starts again";
}

TEST(IdleWaitTest, AScreenThatChangesEveryFewFramesNeverWaits) {
  // Decorations moving at 30 steps a second draw every other frame.
  IdleWait w;
  long drawn = 0;
  for (int i = 0; i < 600; ++i) {
    if (i % 2 == 0) ++drawn;
    w.frameDone(drawn);
    ASSERT_FALSE(w.still()) << i;
  }
}

TEST(IdleWaitTest, AnEventBringsTheDisplaysPaceBackEvenIfNothingIsDrawn) {
  // A finger put down on an empty part of the editor draws nothing, but the drag that follows must get
  // frames at the display's pace, not one per wait.
  IdleWait w;
  for (int i = 0; i <= IdleWait::kStillFrames; ++i) w.frameDone(7);
  ASSERT_TRUE(w.still());
  w.wake();
  for (int i = 1; i < IdleWait::kStillFrames; ++i) {
    w.frameDone(7);
    EXPECT_FALSE(w.still()) << i;
  }
  w.frameDone(7);
  EXPECT_TRUE(w.still());
}

TEST(IdleWaitTest, APointerHeldDownKeepsThePaceUntilItIsLifted) {
  // A finger resting before it drags the editor's view: the drag's first move must not come after a
  // wait, with the wait as its frame time.
  IdleWait w;
  for (int i = 0; i < 3 * IdleWait::kStillFrames; ++i) {
    w.frameDone(7, true);
    ASSERT_FALSE(w.still()) << i;
  }
  for (int i = 0; i < IdleWait::kStillFrames; ++i) w.frameDone(7, false);
  EXPECT_TRUE(w.still()) << "lifted, the screen is still again";
}
