// The driver's command table against the command list that docs/driver.md gives script writers.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/app/Driver.h"

using namespace gx;

namespace {
// The ops named in the first column of the doc's command table: each row starts with `{"op":"name"...}`,
// and a row may show more than one form of the same command.
std::multiset<std::string> documentedOps(const std::string& markdown) {
  std::multiset<std::string> ops;
  std::istringstream lines(markdown);
  const std::regex op(R"re(\{"op":"([^"]+)")re");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| `{", 0) != 0) continue;
    std::string firstColumn = line.substr(0, line.find(" | ", 2));
    std::set<std::string> inRow;
    for (std::sregex_iterator m(firstColumn.begin(), firstColumn.end(), op), end; m != end; ++m) inRow.insert((*m)[1]);
    ops.insert(inRow.begin(), inRow.end());
  }
  return ops;
}

template <class Names>
std::string names(const Names& s) {
  std::string out;
  for (const auto& n : s) out += (out.empty() ? "" : ", ") + n;
  return out;
}
}  // namespace

TEST(DriverCommandsTest, DocumentedOpsAreReadFromTheFirstColumnOnly) {
  const std::string doc =
      "| command | answer |\n"
      "|---|---|\n"
      "| `{\"op\":\"tap\",\"path\":P}` / `{\"op\":\"tap\",\"screen\":[x,y]}` | press and release |\n"
      "| `{\"op\":\"find\",\"path\":P}` | like `{\"op\":\"children\"}` |\n"
      "Prose naming `{\"op\":\"fly\"}` is not a row.\n";
  EXPECT_EQ(names(documentedOps(doc)), "find, tap");
}

// A command added to the table without a line in the doc (or a doc line left for a command that was
// removed or renamed) fails here by name.
TEST(DriverCommandsTest, TheTableAndTheDocListTheSameCommands) {
  std::ifstream in("docs/driver.md");
  ASSERT_TRUE(in) << "docs/driver.md not found: the tests run from the source folder";
  std::stringstream text;
  text << in.rdbuf();
  const std::multiset<std::string> documented = documentedOps(text.str());

  std::multiset<std::string> table;
  for (std::string_view op : Driver::commandNames()) table.insert(std::string(op));

  std::set<std::string> undocumented, extra, twice;
  for (const auto& op : table) {
    if (!documented.count(op)) undocumented.insert(op);
    if (table.count(op) > 1) twice.insert(op);
  }
  for (const auto& op : documented) {
    if (!table.count(op)) extra.insert(op);
    if (documented.count(op) > 1) twice.insert(op);
  }
  EXPECT_TRUE(undocumented.empty()) << "in the driver's table but not in docs/driver.md: " << names(undocumented);
  EXPECT_TRUE(extra.empty()) << "in docs/driver.md but not in the driver's table: " << names(extra);
  EXPECT_TRUE(twice.empty()) << "listed more than once: " << names(twice);
  EXPECT_FALSE(table.empty());
}
