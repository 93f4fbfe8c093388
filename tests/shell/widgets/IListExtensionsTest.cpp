// The shuffle keeps every item, reaches every order about equally often and draws nothing for short lists.
#include "shell/widgets/IListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"

using gravenix::IListExtensions;

// The tests seed the engine's random generator, so each shuffle is repeatable, and check how much
// it draws, how evenly the orders fall and that the items survive.
TEST(IListExtensionsTest, ListsOfFewerThanTwoItemsDrawNoRandomNumber) {
  struct Case {
    const char* name;
    std::vector<int> list;
  } cases[] = {{"empty", {}}, {"one item", {7}}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same seed is set twice. Had Shuffle drawn a number, the value read afterwards would be
    // the second of the sequence and not the expected first.
    gx::Random::seed(11);
    float expected = gx::Random::value();
    gx::Random::seed(11);
    std::vector<int> before = c.list;
    IListExtensions::Shuffle(c.list);
    EXPECT_EQ(c.list, before);
    EXPECT_EQ(gx::Random::value(), expected);
  }
}

TEST(IListExtensionsTest, EveryOrderOfThreeItemsComesUpAboutASixthOfTheTime) {
  gx::Random::seed(5);
  std::map<std::string, int> seen;
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    std::string s = "abc";
    IListExtensions::Shuffle(s);
    ++seen[s];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, n] : seen) {
    SCOPED_TRACE(order);
    // Of 6000 runs each of the 3! = 6 orders should get about 1000, so counts from 850 to 1150
    // pass.
    EXPECT_NEAR(n, kRuns / 6, 150);
  }
}

TEST(IListExtensionsTest, WorksOnAnyIndexableListAndKeepsItsItems) {
  gx::Random::seed(9);
  std::array<int, 10> a{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  IListExtensions::Shuffle(a);
  // Sorting a copy brings back 0 to 9 only if no item was lost or doubled.
  std::array<int, 10> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
