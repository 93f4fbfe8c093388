// Opening libraries by name at run time: a missing library or function is reported, never called.
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace gx {
namespace {

// Loads real shared libraries by name and binds function pointers from them, checking that
// failures show in opened(), error() and missing() while the unbound pointers stay null.
TEST(SharedLibraryTest, AMissingLibraryIsReportedAndBindsNothing) {
  SharedLibrary lib("libgravenix-no-such-library.so.9");
  EXPECT_FALSE(lib.opened());
  EXPECT_FALSE(lib.error().empty());
  std::size_t (*len)(const char*) = nullptr;
  lib.bind(len, "strlen");
  EXPECT_EQ(len, nullptr);
  EXPECT_EQ(lib.missing(), "strlen");
}

TEST(SharedLibraryTest, FunctionsBindByNameAndTheFirstMissingOneIsNamed) {
  SharedLibrary lib("libc.so.6");
  ASSERT_TRUE(lib.opened()) << lib.error();
  std::size_t (*len)(const char*) = nullptr;
  void (*nope)() = nullptr;
  void (*nopeToo)() = nullptr;
  lib.bind(len, "strlen");
  lib.bind(nope, "gravenix_no_such_function");
  // A second failed bind must not replace the first name, so missing() still gives the one from
  // the bind before.
  lib.bind(nopeToo, "gravenix_no_such_function_either");
  // An assertion rather than an expectation, so the test ends before calling through a null
  // pointer.
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(len("four"), 4u);
  EXPECT_EQ(nope, nullptr);
  EXPECT_EQ(lib.missing(), "gravenix_no_such_function");
}

}  // namespace
}  // namespace gx
