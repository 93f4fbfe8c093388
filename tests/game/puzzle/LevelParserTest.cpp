// Tests reading level lines, including the lenient number and key rules.
#include "game/puzzle/LevelParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <stdexcept>
#include <string>

namespace gravenix::puzzle {
namespace {

const std::string kExample =
    R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})";

TEST(LevelParser, ReadsEveryFieldOfTheExample) {
  Level level = LevelParser::parse(kExample);
  Level expected{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6};
  EXPECT_EQ(level, expected);
}

struct LenientCase {
  const char* name;
  std::string line;
  Level expected;
};

// Failure messages and test lists show the case by its name.
void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }

class LevelParserLenient : public testing::TestWithParam<LenientCase> {};

TEST_P(LevelParserLenient, ReadsAsExpected) { EXPECT_EQ(LevelParser::parse(GetParam().line), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParserLenient,
    testing::Values(LenientCase{"FractionsTruncateTowardZero",
                                R"({"b":[{"x":2.7,"y":-2.7,"w":2.999,"h":1.0}],"e":{"x":6.0,"y":-0.0},"w":6.9,"h":6})",
                                Level{{{2, -2, 2, 1}}, 6, 0, 6, 6}},
                    LenientCase{"CarriageReturnIsIgnored", kExample + "\r",
                                Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6}},
                    LenientCase{"CarriageReturnAndNewlineAreIgnored", kExample + "\r\n",
                                Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6}},
                    LenientCase{"EmptyObjectIsAllZero", "{}", Level{}},
                    LenientCase{"MissingBlockKeysReadAsZero", R"({"b":[{"w":2},{"y":3,"h":2}],"w":6,"h":6})",
                                Level{{{0, 0, 2, 0}, {0, 3, 0, 2}}, 0, 0, 6, 6}},
                    LenientCase{"MissingExitKeyReadsAsZero", R"({"b":[],"e":{"y":2},"w":6,"h":6})",
                                Level{{}, 0, 2, 6, 6}},
                    LenientCase{"HugeValuesClampInsteadOfWrapping", R"({"w":1e30,"h":-1e30})",
                                Level{{}, 0, 0, 2147483647, -2147483647 - 1}}),
    [](const testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.name); });

TEST(LevelParser, ReadingAParsedNodeIsReadingItsLine) {
  nlohmann::ordered_json node = nlohmann::ordered_json::parse(kExample);
  EXPECT_EQ(LevelParser::read(node), LevelParser::parse(kExample));
  EXPECT_THROW(LevelParser::read(nlohmann::ordered_json::array()), std::invalid_argument);
  EXPECT_THROW(LevelParser::read(nlohmann::ordered_json::parse(R"({"e":{"x":6.25}})")), std::invalid_argument);
}

struct RejectCase {
  const char* name;
  std::string line;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class LevelParserRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(LevelParserRejects, Throws) { EXPECT_THROW(LevelParser::parse(GetParam().line), std::invalid_argument); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParserRejects,
    testing::Values(RejectCase{"EmptyLine", ""}, RejectCase{"NotJson", "not json"}, RejectCase{"AnArray", "[1,2]"},
                    RejectCase{"WidthAsText", R"({"w":"6"})"}, RejectCase{"BlocksAsAnObject", R"({"b":{"x":1}})"},
                    RejectCase{"ABlockAsANumber", R"({"b":[3]})"}, RejectCase{"ExitAsAnArray", R"({"e":[6,2]})"},
                    RejectCase{"CutShort", kExample.substr(0, 40)},
                    // Truncated, either would become an exit the key block could reach.
                    RejectCase{"ExitXBetweenCells", R"({"b":[],"e":{"x":6.5,"y":2},"w":6,"h":6})"},
                    RejectCase{"ExitYBetweenCells", R"({"b":[],"e":{"x":6,"y":-0.4},"w":6,"h":6})"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gravenix::puzzle
