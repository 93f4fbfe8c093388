// The game's text table: line parsing, language choice, look-ups and change notifications.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/text/Localization.h"

using namespace gravenix;

namespace {
// Checks the table on two levels: parse is called directly on text, while the other tests build a
// Localization component from small resources and watch look-ups and notifications. The helper
// only fills the list of languages; tables are built later, by the first look-up or SetLanguage.
// Added resources stay in a shared cache, which is cleared around each test because the tests
// reuse paths with different contents.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    gx::Log::take();
  }
  void TearDown() override { gx::Resources::clearCache(); }
  // The order of the pairs fixes the language ids, the first being 0. An empty list gives a
  // component without any language.
  Localization* table(std::vector<std::pair<std::string, std::string>> langs) {
    auto* loc = gx::GameObject::create("Localization")->AddComponent<Localization>();
    for (auto& [path, text] : langs) {
      gx::Resources::addText(path, text);
      loc->languages.push_back(gx::Resources::loadText(path));
    }
    return loc;
  }
};
}  // namespace

TEST_F(LocalizationTest, LineParsing) {
  struct Row {
    const char* what;
    std::string line;
    std::string key;
    // No value means that the line yields no entry at all, unlike an empty string, which is an
    // entry with empty text.
    std::optional<std::string> text;
  };
  // Only the first equals sign splits, so "sum=1+1=2" gives key "sum" and text "1+1=2". The
  // doubled backslashes put two characters, a backslash and an n, into the line, and parsing turns
  // them into one line feed.
  const Row rows[] = {
      {"spaces around the equals sign", "levelTitle = Choose a level", "levelTitle", "Choose a level"},
      {"second equals sign belongs to the text", "sum=1+1=2", "sum", "1+1=2"},
      {"carriage return at the end", "btnyes=Yes\r", "btnyes", "Yes"},
      {"tabs and surrounding blanks", "\t lb_ins\t=\t Slide \t", "lb_ins", "Slide"},
      {"one backslash-n pair", "two=first\\nsecond", "two", "first\nsecond"},
      {"two backslash-n pairs", "three=a\\nb\\nc", "three", "a\nb\nc"},
      {"empty text", "blank=", "blank", ""},
      {"no equals sign", "levelTitle Choose", "levelTitle Choose", std::nullopt},
      {"empty line", "", "", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    auto t = Localization::parse(r.line);
    if (!r.text) {
      EXPECT_TRUE(t.empty());
      continue;
    }
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.begin()->first, r.key);
    EXPECT_EQ(t.begin()->second, *r.text);
  }
}

TEST_F(LocalizationTest, WholeResourceWithLineFeedsCarriageReturnsAndAByteOrderMark) {
  // A byte order mark left in place would become part of the first key. The blank line and "noise"
  // add nothing, and of the two btnno lines the first wins, so "Again" is dropped with a log line.
  auto t = Localization::parse("\xEF\xBB\xBFlevelTitle=Levels\r\n\r\nbtnno = No\r\nnoise\nbtnno=Again\n", "English");
  EXPECT_EQ(t, (Localization::Table{{"levelTitle", "Levels"}, {"btnno", "No"}}));
  EXPECT_TRUE(gx::Log::contains("defines 'btnno' twice"));
}

TEST_F(LocalizationTest, FirstLookUpSetsTheFirstLanguage) {
  auto* loc = table({{"t/lang/English", "levelTitle=Levels"}, {"t/lang/French", "levelTitle=Niveaux"}});
  int notified = 0;
  loc->Subscribe(*loc, [&] { ++notified; });
  EXPECT_FALSE(loc->CurrentData);
  EXPECT_EQ(loc->GetString("levelTitle"), "Levels");
  // The look-up chose the language itself, and subscribers hear of that as they would after
  // SetLanguage.
  EXPECT_EQ(notified, 1);
  ASSERT_TRUE(loc->data);
  // Both languages are parsed at once, though only one is in use, and are filed under the last
  // part of their path: "t/lang/French" becomes "French".
  EXPECT_EQ(loc->data->size(), 2u);
  EXPECT_TRUE(loc->data->contains("French"));
}

TEST_F(LocalizationTest, UnknownKeyComesBackUnchanged) {
  auto* loc = table({{"t/lang/English", "levelTitle=Levels"}});
  EXPECT_EQ(loc->GetString("btnexpert"), "btnexpert");
  // With no languages at all there is no table to search, and the key still comes back.
  EXPECT_EQ(table({})->GetString("levelTitle"), "levelTitle");
}

TEST_F(LocalizationTest, SettingALanguageSwitchesTablesAndNotifies) {
  auto* loc = table({{"t/lang/English", "btnyes=Yes"}, {"t/lang/French", "btnyes=Oui"}});
  int notified = 0;
  loc->Subscribe(*loc, [&] { ++notified; });
  loc->SetLanguage(1);
  EXPECT_EQ(loc->GetString("btnyes"), "Oui");
  EXPECT_EQ(notified, 1);
  // Two languages make 0 and 1 the valid ids. Here 2 is the first past the end and -1 lies below
  // the start; such ids keep the current table and notify nobody.
  for (int id : {5, 2, -1}) {
    SCOPED_TRACE(id);
    loc->SetLanguage(id);
    EXPECT_EQ(loc->GetString("btnyes"), "Oui");
    EXPECT_EQ(notified, 1);
  }
  loc->SetLanguage(0);
  EXPECT_EQ(loc->GetString("btnyes"), "Yes");
  EXPECT_EQ(notified, 2);
}

TEST_F(LocalizationTest, TablesAreBuiltOnceAndKeptWhenResourcesChange) {
  auto* loc = table({{"t/lang/English", "btnyes=Yes"}});
  loc->SetLanguage(0);
  // The list changes after SetLanguage has built the tables, so id 0 still leads to "Yes" although
  // the list now holds only the "Ja" text.
  loc->languages.clear();
  gx::Resources::addText("t/lang/Other", "btnyes=Ja");
  loc->languages.push_back(gx::Resources::loadText("t/lang/Other"));
  loc->SetLanguage(0);  // "Other" was not there when the tables were built
  EXPECT_EQ(loc->GetString("btnyes"), "Yes");
}

TEST_F(LocalizationTest, SubscribersStopWithUnsubscribeOrWithTheirOwner) {
  auto* loc = table({{"t/lang/English", "btnyes=Yes"}});
  auto* owner = gx::GameObject::create("owner");
  int byOwner = 0, byHandle = 0;
  // This subscription ends when its owner is destroyed. The next one belongs to the table itself,
  // which lives on, so it has to be ended through its handle.
  loc->Subscribe(*owner, [&] { ++byOwner; });
  int h = loc->Subscribe(*loc, [&] { ++byHandle; });
  loc->SetLanguage(0);
  gx::DestroyImmediate(owner);
  loc->Unsubscribe(h);
  loc->SetLanguage(0);
  EXPECT_EQ(byOwner, 1);
  EXPECT_EQ(byHandle, 1);
}

TEST_F(LocalizationTest, ClassLevelLookUpUsesTheScenesTable) {
  EXPECT_EQ(Localization::Get("levelTitle"), "levelTitle");
  EXPECT_TRUE(gx::Log::contains("An instance of Localization is needed in the scene, but there is none."));
  // The returned pointer is not needed, as the static look-up finds the component in the scene.
  table({{"t/lang/English", "levelTitle=Levels"}});
  EXPECT_EQ(Localization::Get("levelTitle"), "Levels");
}

TEST_F(LocalizationTest, ShippedLanguagesDefineEveryKeyTheGameAsksFor) {
  const char* keys[] = {"levelTitle", "btneasy", "btnmedium", "btnadvanced", "btnhard",   "btnexpert", "continue",
                        "lb_ins",     "askTip",  "btnyes",    "btnno",       "tipRemain", "buyTip"};
  for (const char* lang : {"gravenix/localization/English", "gravenix/localization/French"}) {
    SCOPED_TRACE(lang);
    auto res = gx::Resources::loadText(lang);
    ASSERT_TRUE(res);
    auto t = Localization::parse(res->text, lang);
    // An empty text counts as missing. The contains test comes first, so at is reached only for a
    // key that is there.
    for (const char* k : keys) EXPECT_TRUE(t.contains(k) && !t.at(k).empty()) << k;
  }
}
