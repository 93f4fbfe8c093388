// The localization package over the app's data: languages, word numbers, the stored choice, fallbacks and refresh.
#include "engine/localize/Localize.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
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
  ASSERT_EQ(langs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].second);
    EXPECT_EQ(langs[i].number, want[i].first);
    EXPECT_EQ(langs[i].name, want[i].second);
  }
}

TEST_F(LocalizeTest, TheWordTableHas122IdentifiersWithTheirNumbers) {
  EXPECT_EQ(Localize::words().size(), 122u);
  struct Case {
    const char* word;
    int number;
  } cases[] = {{"TipBuyAd", 0},    {"Login", 9},    {"Success", 10}, {"Fail", 11},  {"Youarepasslevel", 65},
               {"Des_Defend", 68}, {"Ranking", 76}, {"Pause", 101},  {"Play", 107}, {"Next", 268}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Localize::wordNumber(c.word), c.number);
  }
  EXPECT_EQ(Localize::wordNumber("Hint"), -1);
}

// Every word a screen shows has its own entry in every language's table (a missing one would quietly show English).
TEST_F(LocalizeTest, EveryShownWordHasATextInEveryLanguage) {
  const char* shown[] = {"Login",    "Success", "Fail",        "Youarepasslevel", "Play",        "Level",
                         "Setting",  "Music",   "SoundEffect", "RateGame",        "Exit",        "Yes",
                         "No",       "Pause",   "Resume",      "Replay",          "Next",        "Ranking",
                         "Language", "Close",   "Continue",    "ExitConfirm",     "Leaderboard", "AreYouSure"};
  for (auto& lang : Localize::supportedLanguages()) {
    std::ifstream in("assets/localize/" + lang.name + ".json");
    ASSERT_TRUE(in) << lang.name << " (run from the source root)";
    std::stringstream all;
    all << in.rdbuf();
    auto table = parseJson(all.str());
    ASSERT_TRUE(table && table->is_object()) << lang.name;
    bool cjk = lang.number == 22 || lang.number == 23 || lang.number == 40 || lang.number == 41;
    for (const char* w : shown) {
      SCOPED_TRACE(lang.name + " " + w);
      ASSERT_TRUE(table->contains(w));
      ASSERT_TRUE((*table)[w].is_string());
      std::string t = (*table)[w].get<std::string>();
      EXPECT_FALSE(t.empty());
      // The three East Asian languages are written in their own script.
      if (cjk) {
        EXPECT_TRUE(FontLibrary::needsCjk(t)) << t;
      }
    }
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
