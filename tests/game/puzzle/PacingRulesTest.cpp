// Tests that the pacing rules catch each way a level order can drag, and pass the planned order.
#include "game/puzzle/PacingPlan.h"
#include "game/puzzle/PacingRules.h"

#include "game/puzzle/Difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace gravenix::puzzle {
namespace {

bool has(const std::vector<std::string>& failures, const std::string& want) {
  return std::any_of(failures.begin(), failures.end(),
                     [&](const std::string& f) { return f.find(want) != std::string::npos; });
}

struct WaveCase {
  const char* name;
  std::vector<int> moves;
  // Empty: no failure at all.
  std::string failure;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class PacingWaves : public testing::TestWithParam<WaveCase> {};

TEST_P(PacingWaves, AreJudged) {
  const auto failures = PacingRules::checkWaves("medium", GetParam().moves);
  if (GetParam().failure.empty()) {
    EXPECT_TRUE(failures.empty()) << failures.front();
  } else {
    EXPECT_TRUE(has(failures, GetParam().failure)) << "missing: " << GetParam().failure;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacingWaves,
    testing::Values(
        WaveCase{"RisingWaves", {1, 2, 3, 2, 3, 4, 3, 4, 5, 3, 2, 3, 4, 3, 4, 5, 4, 5, 6, 4}, ""},
        // Four at one length, even inside an otherwise good wave.
        WaveCase{"LongRun", {1, 2, 2, 2, 2, 1, 2, 3, 2, 3, 4, 3}, "medium level 5: 4 levels in a row at 2 moves"},
        WaveCase{"ThreeIsAllowed", {1, 2, 2, 2, 1, 2, 3, 2, 3, 4, 3, 4}, ""},
        // A staircase never lets up: level 9 is the eighth without a lighter one.
        WaveCase{"Staircase", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "medium level 9: 8 levels without a lighter one"},
        WaveCase{"BreatherAtEight", {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}, ""},
        WaveCase{"NoBreatherAtTheEnd", {3, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "medium level 10: 8 levels without a lighter one"},
        // Levels 11 and 12 drag the median of levels 4-13 below that of levels 3-12.
        WaveCase{"MedianFalls",
                 {5, 5, 6, 5, 6, 7, 5, 6, 7, 6, 1, 2, 3, 1, 2},
                 "medium level 13: the median of the last 10 levels falls from 6 to 5.5"},
        WaveCase{"FlatMedian", {2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}, "medium: the moving median does not rise"}),
    [](const testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

// A set that follows the plan, with boards that grow and every block at work.
std::array<std::vector<PacedLevel>, 5> plannedSet() {
  std::array<std::vector<PacedLevel>, 5> set;
  for (int d = 0; d < 5; ++d)
    for (int m : PacingPlan::targets(d)) set[std::size_t(d)].push_back({m, 3 + d, 0, {}});
  // The tutorial: every lesson once, four block counts, no two alike.
  const std::array<Lessons, 10> taught{{{true, false, false, false},
                                        {false, false, false, true},
                                        {false, true, false, false},
                                        {false, false, true, false},
                                        {}, {}, {}, {}, {}, {}}};
  for (std::size_t i = 0; i < 10; ++i) {
    set[0][i].lessons = taught[i];
    set[0][i].blocks = 2 + int(i % 4);
  }
  return set;
}

TEST(PacingRules, PassTheSetThePlanDescribes) {
  const auto failures = PacingRules::check(plannedSet());
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(PacingRules, CatchFaultsOfWholeSet) {
  struct Fault {
    const char* name;
    void (*spoil)(std::array<std::vector<PacedLevel>, 5>&);
    std::string failure;
  };
  const Fault faults[] = {
      {"medium no fuller than easy",
       [](auto& s) {
         for (auto& l : s[1]) l.blocks = 2;
       },
       "medium: 2 blocks a level on average, not more than the easy levels'"},
      {"idle walls after the tutorial",
       [](auto& s) { s[0][10].deadBlocks = 2; },
       "easy level 11: 2 blocks never move in a shortest solution (at most 1)"},
      {"idle walls in the tutorial are fine", [](auto& s) { s[0][3].deadBlocks = 3; }, ""},
      {"two tutorial levels alike",
       [](auto& s) {
         s[0][5].moves = s[0][4].moves;
         s[0][5].blocks = s[0][4].blocks;
       },
       "easy level 6: plays like easy level 5"},
      {"a lesson never taught", [](auto& s) { s[0][2].lessons.farSide = false; }, "teaches the far side"},
      {"one block count",
       [](auto& s) {
         for (std::size_t i = 0; i < 10; ++i) s[0][i].blocks = 2 + int(i % 2);
       },
       "fewer than 3 different block counts"},
      {"slow start",
       [](auto& s) {
         for (std::size_t i = 0; i < 20; ++i) s[0][i].moves = std::min(s[0][i].moves, 5);
       },
       "easy does not reach 6 moves by level 20"},
      {"slow climb",
       [](auto& s) {
         for (std::size_t i = 0; i < 60; ++i) s[0][i].moves = std::min(s[0][i].moves, 8);
       },
       "easy does not reach 9 moves by level 60"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    auto set = plannedSet();
    f.spoil(set);
    const auto failures = PacingRules::check(set);
    if (f.failure.empty())
      EXPECT_TRUE(failures.empty()) << failures.front();
    else
      EXPECT_TRUE(has(failures, f.failure)) << "missing: " << f.failure;
  }
}

// The plan keeps the rules that held before the waves: the bands, a gentle easy start with no
// jump of two, and an expert tail that ends on the board's maximum.
TEST(PacingPlan, KeepsEveryDifficultyInItsBandAndItsPromises) {
  for (int d = 0; d < 5; ++d) {
    const Difficulty& diff = kDifficulties[std::size_t(d)];
    const auto t = PacingPlan::targets(d);
    SCOPED_TRACE(diff.name);
    ASSERT_EQ(int(t.size()), diff.count);
    EXPECT_GE(*std::min_element(t.begin(), t.end()), diff.minMoves);
    EXPECT_LE(*std::max_element(t.begin(), t.end()), d == 4 ? kBoardMaximum : diff.maxMoves);
    EXPECT_EQ(t.front(), diff.minMoves) << "each difficulty opens at its lowest length, once";
    EXPECT_EQ(std::count(t.begin(), t.end(), diff.minMoves), 1);
  }
  const auto easy = PacingPlan::targets(0);
  for (std::size_t i = 1; i < easy.size(); ++i) EXPECT_LE(easy[i], easy[i - 1] + 1) << "easy level " << i + 1;
  EXPECT_LE(*std::max_element(easy.begin(), easy.begin() + 30), 6);
  EXPECT_EQ(easy.back(), 14);
  auto expert = PacingPlan::targets(4);
  EXPECT_EQ(expert.back(), kBoardMaximum);
  EXPECT_GE(*std::min_element(expert.end() - 10, expert.end()), 45);
  std::sort(expert.begin(), expert.end());
  EXPECT_GE((expert[24] + expert[25]) / 2.0, 42);
}

}  // namespace
}  // namespace gravenix::puzzle
