// The localization package over the app's data: languages, word numbers, the stored choice, fallbacks and refresh.
#include "engine/localize/Localize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/localize/LocalizeText.h"
#include "engine/render/FontLibrary.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace gx {
namespace {

class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    PlayerPrefs::DeleteAll();
    setenv("LANGUAGE", "en_US", 1);
    Localize::reload();
    Log::take();
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    Localize::reload();
    Engine::reset();
  }
};

// The eleven are there under their names and numbers, in list order; a language added by its file joins
// them at its number without this test knowing it.
TEST_F(LocalizeTest, TheElevenLanguagesWithTheirListNumbers) {
  std::vector<std::pair<int, std::string>> want = {{10, "English"},
                                                   {14, "French"},
                                                   {15, "German"},
                                                   {20, "Indonesian"},
                                                   {22, "Japanese"},
                                                   {23, "Korean"},
                                                   {28, "Portuguese"},
                                                   {30, "Russian"},
                                                   {39, "Vietnamese"},
                                                   {40, "ChineseSimplified"},
                                                   {41, "ChineseTraditional"}};
  auto& langs = Localize::supportedLanguages();
  for (auto& [number, name] : want) {
    SCOPED_TRACE(name);
    auto it = std::find_if(langs.begin(), langs.end(), [n = number](auto& l) { return l.number == n; });
    ASSERT_NE(it, langs.end());
    EXPECT_EQ(it->name, name);
  }
  EXPECT_TRUE(std::is_sorted(langs.begin(), langs.end(), [](auto& a, auto& b) { return a.number < b.number; }));
}

TEST_F(LocalizeTest, TheWordTableHoldsTheAppsIdentifiersAndOurOwn) {
  struct Case {
    const char* word;
    int number;
  } cases[] = {{"TipBuyAd", 0},    {"Login", 9},    {"Success", 10}, {"Fail", 11},  {"Youarepasslevel", 65},
               {"Des_Defend", 68}, {"Ranking", 76}, {"Pause", 101},  {"Play", 107}, {"Next", 268}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Localize::wordNumber(c.word), c.number);
  }
  // Our own words come after the app's table and never take one of its numbers.
  std::set<int> numbers;
  for (auto& [name, number] : Localize::words()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(numbers.insert(number).second) << "number used twice";
  }
  EXPECT_GE(Localize::wordNumber("MovesLine"), 300);
  EXPECT_EQ(Localize::wordNumber("NoSuchWord"), -1);
}

// A language file as the package reads it, straight from the asset folder.
Json languageFile(int number) {
  std::ifstream in(Resources::root() / "localize" / "languages" / (std::to_string(number) + ".json"));
  std::stringstream all;
  all << in.rdbuf();
  auto j = parseJson(all.str());
  return j ? *j : Json();
}

std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 2] == '}') out.insert(text.substr(i, 3));
  return out;
}

// What a translator must deliver: every word English has, in the language's own words, with the same
// "{n}" slots; a text that is the English one on purpose ("Menu", "Pause") is declared in the file.
TEST_F(LocalizeTest, EveryLanguageTranslatesEveryWordOfEnglish) {
  Json english = languageFile(Localize::english)["words"];
  ASSERT_TRUE(english.is_object() && english.size() > 100) << "run from the source root";
  for (auto& lang : Localize::supportedLanguages()) {
    SCOPED_TRACE(lang.name);
    Json file = languageFile(lang.number);
    ASSERT_TRUE(file["words"].is_object());
    std::set<std::string> same;
    for (auto& w : file.value("sameAsEnglish", Json::array())) same.insert(w.get<std::string>());
    bool cjk = lang.number == 22 || lang.number == 23 || lang.number == 40 || lang.number == 41;
    for (auto& [word, en] : english.items()) {
      SCOPED_TRACE(word);
      ASSERT_TRUE(file["words"].contains(word)) << "missing";
      ASSERT_TRUE(file["words"][word].is_string());
      std::string t = file["words"][word].get<std::string>();
      EXPECT_FALSE(t.empty());
      EXPECT_EQ(placeholders(t), placeholders(en.get<std::string>()));
      EXPECT_NE(Localize::wordNumber(word), -1) << "not in the word table";
      if (lang.number == Localize::english) continue;
      EXPECT_EQ(t == en.get<std::string>(), same.count(word) == 1) << "English left in, or declared the same: " << t;
      // The three East Asian languages are written in their own script.
      if (cjk) {
        EXPECT_TRUE(FontLibrary::needsCjk(t)) << t;
      }
    }
    for (auto& [word, t] : file["words"].items())
      EXPECT_TRUE(english.contains(word)) << word << " is not a word of English";
  }
}

TEST_F(LocalizeTest, TheChoiceIsStoredAndReadBackOnTheNextRun) {
  Localize::setCurrentLanguage(22);
  EXPECT_EQ(PlayerPrefs::GetInt(Localize::saveKey), 22);
  EXPECT_EQ(Localize::text(9), "ログイン");
  Localize::reload();  // a new run
  EXPECT_EQ(Localize::currentLanguage().name, "Japanese");
  EXPECT_EQ(Localize::text(65), "クリアしたレベル");
}

TEST_F(LocalizeTest, FirstStartFollowsTheDeviceAndBadStoredValuesFallBackToEnglish) {
  struct Case {
    const char* name;
    const char* env;
    int stored;  // -1: nothing stored
    const char* language;
    bool logged;
  } cases[] = {
      {"device in French", "fr_FR.UTF-8", -1, "French", false},
      {"device in Taiwanese Chinese", "zh_TW", -1, "ChineseTraditional", false},
      {"device in Hong Kong Chinese, written with a dash", "zh-HK", -1, "ChineseTraditional", false},
      {"device in mainland Chinese: the shorter prefix", "zh_CN.UTF-8", -1, "ChineseSimplified", false},
      {"device in Brazilian Portuguese", "pt_BR", -1, "Portuguese", false},
      {"device in Indonesian by its old code", "in_ID", -1, "Indonesian", false},
      {"device in an unsupported language", "sv_SE", -1, "English", false},
      {"stored choice wins over the device", "fr_FR", 30, "Russian", false},
      {"unsupported stored number", "fr_FR", 99, "English", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    setenv("LANGUAGE", c.env, 1);
    if (c.stored >= 0) PlayerPrefs::SetInt(Localize::saveKey, c.stored);
    Log::take();
    Localize::reload();
    EXPECT_EQ(Localize::currentLanguage().name, c.language);
    EXPECT_EQ(Log::contains("not supported"), c.logged);
  }
}

// Adding a language is adding its file: the list, the first start on such a device and the texts follow,
// and what is not a language file is passed over with a line in the log.
TEST_F(LocalizeTest, OneFileAddsALanguage) {
  const std::filesystem::path assets = Resources::root();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "gravenix-localize-test";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "localize");
  std::filesystem::copy(assets / "localize", root / "localize", std::filesystem::copy_options::recursive);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(root / "localize" / "languages" / name) << text;
  };
  write("34.json", R"({"name": "Spanish", "locales": ["es"], "words": {"Play": "Jugar"}})");
  write("notes.json", R"({"name": "Notes"})");
  write("99.json", "{broken");
  write("21.json", R"({"words": {"Play": "Gioca"}})");
  Resources::setRoot(root);
  setenv("LANGUAGE", "es_ES.UTF-8", 1);
  Localize::reload();
  std::vector<std::string> names;
  for (auto& l : Localize::supportedLanguages()) names.push_back(l.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"English", "French", "German", "Indonesian", "Japanese", "Korean", "Portuguese",
                                      "Russian", "Spanish", "Vietnamese", "ChineseSimplified", "ChineseTraditional"}));
  EXPECT_EQ(Localize::currentLanguage().number, 34);
  EXPECT_EQ(Localize::text("Play"), "Jugar");
  EXPECT_EQ(Localize::text("Exit"), "Exit") << "a word the file lacks reads in English";
  EXPECT_TRUE(Log::contains("notes.json is not named by a language number"));
  EXPECT_TRUE(Log::contains("localize/languages/99"));
  EXPECT_TRUE(Log::contains("language 21 has no name"));
  Resources::setRoot(assets);
  std::filesystem::remove_all(root);
}

TEST_F(LocalizeTest, FormattedWordsPutTheirValuesWhereTheLanguageWantsThem) {
  struct Case {
    const char* language;
    std::string got, want;
  } cases[] = {
      {"English", Localize::format("YourRank", {"3", "12"}), "Your rank 3 with 12 levels"},
      {"a value missing keeps its slot", Localize::fill("{0} of {1}", {"1"}), "1 of {1}"},
      {"other braces stay", Localize::fill("{a} {0} {", {"x"}), "{a} x {"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(c.got, c.want);
  }
  Localize::setCurrentLanguage("Japanese");
  EXPECT_EQ(Localize::format("YourRank", {"3", "12"}), "あなたの順位: 3位（12レベル）");
  Localize::setCurrentLanguage("Russian");
  EXPECT_EQ(Localize::format("LevelCount", {"50"}), "Уровней: 50");
}

TEST_F(LocalizeTest, LookupsAndTheirFallbacks) {
  Localize::setCurrentLanguage("German");
  struct Case {
    const char* name;
    std::string got, want;
  } cases[] = {
      {"by number", Localize::text(107), "Spielen"},
      {"by name", Localize::text("Yes"), "Ja"},
      {"framed", Localize::text(9, "- ", " -"), "- Anmelden -"},
      {"a word no language has a text for shows its name", Localize::text("Des_EMP"), "Des_EMP"},
      {"an unknown number is empty", Localize::text(67), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
  Localize::setCurrentLanguage(5);  // not a language number: ignored
  EXPECT_EQ(Localize::currentLanguage().name, "German");
  EXPECT_TRUE(Log::contains("language 5 is not supported"));
}

TEST_F(LocalizeTest, LocalizedTextsFollowEveryChangeAndStopWithTheirObject) {
  GameObject* a = GameObject::create("a");
  auto* ta = a->AddComponent<Text>();
  auto* la = a->AddComponent<LocalizeText>();
  la->word = "Play";
  la->after = "!";
  GameObject* b = GameObject::create("b");
  b->AddComponent<Text>();
  b->AddComponent<LocalizeText>()->word = "Exit";
  Engine::get().step(1.f / 60);
  la->refresh();
  EXPECT_EQ(ta->text, "Play!");
  Localize::setCurrentLanguage("Korean");
  EXPECT_EQ(ta->text, "플레이!");
  EXPECT_EQ(b->GetComponent<Text>()->text, "종료");
  DestroyImmediate(b);
  Localize::setCurrentLanguage("Russian");  // the destroyed label is not called
  EXPECT_EQ(ta->text, "Играть!");
}

}  // namespace
}  // namespace gx
