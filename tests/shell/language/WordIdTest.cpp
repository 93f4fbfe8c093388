// The kit's word identifiers agree with the package's data, and the helpers read the current language.
#include "shell/language/WordId.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/store/PlayerPrefs.h"

using namespace gravenix;

TEST(WordIdTest, EveryIdentifierHasTheNumberOfTheData) {
  // The enum is written from the same table; a drift would show the wrong text.
  std::ifstream in("shell/language/WordId.h");
  ASSERT_TRUE(in) << "run from the source root";
  std::stringstream all;
  all << in.rdbuf();
  std::string src = all.str();
  std::regex entry(R"(\n\s+(\w+) = (\d+),)");
  int n = 0;
  for (auto it = std::sregex_iterator(src.begin(), src.end(), entry); it != std::sregex_iterator(); ++it, ++n) {
    SCOPED_TRACE((*it)[1].str());
    EXPECT_EQ(gx::Localize::wordNumber((*it)[1].str()), std::stoi((*it)[2].str()));
  }
  EXPECT_EQ(n, 122);
  EXPECT_EQ(static_cast<int>(WordId::Youarepasslevel), 65);
}

TEST(WordIdTest, HelpersReadThePlayersLanguage) {
  gx::PlayerPrefs::DeleteAll();
  gx::Localize::reload();
  gx::Localize::setCurrentLanguage("Vietnamese");
  EXPECT_EQ(word(WordId::Youarepasslevel) + " 5", "Bạn đã qua màn 5");
  EXPECT_EQ(word(WordId::Login, "[", "]"), "[Đăng nhập]");
  gx::PlayerPrefs::DeleteAll();
  gx::Localize::reload();
}
