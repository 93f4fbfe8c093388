// Tests for the compact JSON writer and the non-throwing parser.
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gx {
namespace {

// The level object puts w before h because alphabetical order would swap them: a writer that
// sorted its keys would give b, e, h, w and fail the comparison.
TEST(JsonTest, CompactWriterKeepsInsertionOrderWithoutWhitespace) {
  Json level;
  level["b"] = Json::array({Json{{"x", 0}, {"y", 2}, {"w", 2}, {"h", 1}}});
  level["e"] = Json{{"x", 6}, {"y", 2}};
  level["w"] = 6;
  level["h"] = 6;
  EXPECT_EQ(writeCompact(level), R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

TEST(JsonTest, CompactWriterRoundTripsThroughParser) {
  const std::vector<std::string> texts = {
      R"({"z":1,"a":[true,false,null],"m":{"k":"v\"q"}})",
      R"([-12,0,123456789012,"\u00e9"])",
      R"("just a string")",
      R"({})",
  };
  for (const std::string& text : texts) {
    const std::optional<Json> parsed = parseJson(text);
    ASSERT_TRUE(parsed) << text;
    // A fresh parse dumped by the JSON type itself is the reference, so the writer must agree with
    // it byte for byte on valid text.
    EXPECT_EQ(writeCompact(*parsed), parseJson(text)->dump()) << text;
    // The comparison is between optionals, so output that fails to parse shows up as a mismatch
    // instead of an empty optional being dereferenced.
    EXPECT_EQ(parseJson(writeCompact(*parsed)), parsed) << text;
  }
  EXPECT_EQ(writeCompact(*parseJson(R"({ "z" : 1 , "a" : 2 })")), R"({"z":1,"a":2})");
}

TEST(JsonTest, CompactWriterReplacesBadUtf8AndKeepsTheRest) {
  Json j;
  // The byte ff never occurs in UTF-8, and the expected output has U+FFFD (ef bf bd) in its place.
  // The space after the escape matters: a hex escape swallows every hex digit that follows, so a b
  // placed directly after it would become part of it.
  j["name"] = std::string("bad \xff byte");
  j["ok"] = "caf\xc3\xa9";
  std::string out;
  ASSERT_NO_THROW(out = writeCompact(j));
  EXPECT_EQ(out, "{\"name\":\"bad \xef\xbf\xbd byte\",\"ok\":\"caf\xc3\xa9\"}");
  EXPECT_TRUE(parseJson(out)) << "what is written can be read back";
}

TEST(JsonTest, ParserReportsMalformedInputWithoutThrowing) {
  const std::vector<std::string> bad = {"", "{", R"({"a":})", "[1,2,,3]", "nul", R"({"a":1} trailing)"};
  for (const std::string& text : bad) {
    std::string error;
    std::optional<Json> parsed;
    EXPECT_NO_THROW(parsed = parseJson(text, &error)) << text;
    EXPECT_FALSE(parsed) << text;
    EXPECT_NE(error, "") << text;
    EXPECT_NO_THROW(parsed = parseJson(text)) << "without an error sink: " << text;
  }
}

}  // namespace
}  // namespace gx
