// Tests that the set checker catches each kind of fault in the level resources.
#include "game/puzzle/LevelSetChecker.h"

#include "game/puzzle/LevelParser.h"
#include "game/puzzle/Solver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace gravenix::puzzle {
namespace {

// Key, a 1x3 across its row that must reach the floor, and a 2x1 on the floor in its way: 3 moves.
const std::string kThree =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":3},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
// The same cluster: the floor block already stepped left.
const std::string kThreeMoved =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":3},{"x":1,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
// Key and one 1x2 across its row: 2 moves. It fills the other four files, so every case
// also trips the band and count rules there; each case looks only for its own failure.
const std::string kTwo = R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
// kTwo plus a block on the top row that changes nothing.
const std::string kTwoIdle =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":2},{"x":0,"y":5,"w":3,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
const std::string kWon = R"({"b":[{"x":4,"y":3,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
const std::string kInvalid =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":5,"y":5,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

struct FaultCase {
  const char* name;
  std::string easyText;
  std::string failure;
};

// Failure messages and test lists show the case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LevelSetCheckerFault : public testing::TestWithParam<FaultCase> {
 protected:
  std::string dir() const {
    return (std::filesystem::path(testing::TempDir()) / (std::string("levels_") + GetParam().name)).string();
  }
  void SetUp() override {
    std::filesystem::create_directories(dir());
    for (int d = 0; d < 5; ++d) {
      std::ofstream out(std::filesystem::path(dir()) / (std::to_string(d) + ".txt"), std::ios::binary);
      out << (d == 0 ? GetParam().easyText : kTwo + "\n");
    }
  }
  void TearDown() override { std::filesystem::remove_all(dir()); }
};

TEST_P(LevelSetCheckerFault, IsReported) {
  CheckReport report = LevelSetChecker::check(dir(), 2);
  EXPECT_FALSE(report.ok());
  // File-level failures start with the file's path, so match the end.
  const std::string& want = GetParam().failure;
  const bool found = std::any_of(report.failures.begin(), report.failures.end(), [&](const std::string& f) {
    return f.size() >= want.size() && f.compare(f.size() - want.size(), want.size(), want) == 0;
  });
  EXPECT_TRUE(found) << "missing: " << GetParam().failure;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSetCheckerFault,
    testing::Values(
        FaultCase{"SameCluster", kThree + "\n" + kThreeMoved + "\n", "easy level 2: same cluster as easy level 1"},
        FaultCase{"SamePositionAcrossFiles", kTwo + "\n", "medium level 1: same cluster as easy level 1"},
        FaultCase{"IdleBlock", kTwoIdle + "\n", "easy level 1: removing block 2 leaves the optimal move count at 2"},
        FaultCase{"AlreadyWon", kWon + "\n", "easy level 1: key block already on the exit"},
        FaultCase{"Invalid", kInvalid + "\n", "easy level 1: block 1 is outside the board"},
        // One such line is that line's failure; the lines after it are still checked.
        FaultCase{"HugeBoard",
                  R"({"w":2147483647,"h":6,"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":2147483647,"y":3}})"
                  "\n" +
                      kThree + "\n" + kThreeMoved + "\n",
                  "easy level 3: same cluster as easy level 2"},
        FaultCase{"HugeBoardReported",
                  R"({"w":2147483647,"h":6,"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":2147483647,"y":3}})"
                  "\n",
                  "easy level 1: board must be at most 64x64, not 2147483647x6"},
        FaultCase{"EightByEight",
                  R"({"w":8,"h":8,"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":8,"y":3}})"
                  "\n",
                  "easy level 1: board must be 6x6"},
        FaultCase{"NoTrailingNewline", kThree, "must end with a newline after the last level"},
        FaultCase{"BlankLine", kThree + "\n\n", "line 2 is empty or has a carriage return"},
        FaultCase{"CarriageReturn", kThree + "\r\n", "line 1 is empty or has a carriage return"},
        FaultCase{"WrongCount", kThree + "\n", "1 lines, expected 250"},
        FaultCase{"OutsideTheBand", kThree + "\n", "medium level 1: 2 moves, outside medium's band"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gravenix::puzzle

namespace gravenix::puzzle {
namespace {

// The shipped set with easy put back in plain order of moves: every level passes on its own,
// but easy becomes a staircase, and check must say so.
TEST(LevelSetChecker, CatchesEasyPlayedAsAStaircase) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "levels_staircase";
  std::filesystem::create_directories(dir);
  for (int d = 0; d < 5; ++d)
    std::filesystem::copy_file("assets/gravenix/" + std::to_string(d) + ".txt", dir / (std::to_string(d) + ".txt"),
                               std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(dir / "0.txt");
  std::vector<std::pair<int, std::string>> easy;
  for (std::string line; std::getline(in, line);) easy.emplace_back(Solver::optimalMoves(LevelParser::parse(line)), line);
  in.close();
  ASSERT_EQ(easy.size(), 250u) << "run from the source root";
  std::stable_sort(easy.begin(), easy.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  {
    std::ofstream out(dir / "0.txt", std::ios::binary);
    for (const auto& [moves, line] : easy) out << line << "\n";
  }
  CheckReport report = LevelSetChecker::check(dir.string(), 2);
  std::filesystem::remove_all(dir);
  auto has = [&](const std::string& part) {
    return std::any_of(report.failures.begin(), report.failures.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("levels without a lighter one"));
  EXPECT_TRUE(has("levels in a row at"));
  EXPECT_TRUE(has("plays like easy level"));
  for (const auto& f : report.failures) EXPECT_NE(f.find("easy"), std::string::npos) << "only easy is out of shape: " << f;
}

}  // namespace
}  // namespace gravenix::puzzle
