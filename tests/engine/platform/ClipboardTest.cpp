// The clipboard seam keeps what was copied in memory, with or without a window.
#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"

namespace gx {
namespace {

TEST(Clipboard, KeepsTheLastCopyInMemoryWithoutAWindow) {
  Platform::reset();
  Clipboard::reset();
  EXPECT_EQ(Clipboard::lastCopied(), "");
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless);
    Platform::setHeadless(headless);  // no SDL video in tests either way: nothing reaches the system
    EXPECT_TRUE(Clipboard::setText("{\"w\":5}"));
    EXPECT_EQ(Clipboard::lastCopied(), "{\"w\":5}");
    EXPECT_TRUE(Clipboard::setText(""));
    EXPECT_EQ(Clipboard::lastCopied(), "");
  }
  Platform::reset();
}

}  // namespace
}  // namespace gx
