// Every screen, dialog and overlay, walked in every language: no visible text stays English where the
// chosen language has its own, no word identifier shows raw, and East Asian screens carry no stray English.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/localize/Localize.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/review/LocalReviewService.h"
#include "engine/ui/Image.h"
#include "game/play/MainScript.h"
#include "game/play/TipPanel.h"
#include "shell/ads/AdOverlay.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/dialogs/DialogRate.h"
#include "shell/dialogs/DialogRemoveAd.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/language/BtnLanguage.h"
#include "shell/promo/DialogApps.h"
#include "shell/rank/DialogRankList.h"
#include "shell/services/DialogRanking.h"
#include "shell/services/ServiceOverlay.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

struct Shown {
  std::string path, text;
  gx::Ref<gx::Text> label;
};

void collect(gx::GameObject& g, const std::string& path, std::vector<Shown>& out) {
  if (!g.activeSelf()) return;
  std::string here = path.empty() ? g.name() : path + "/" + g.name();
  if (auto* t = g.GetComponent<gx::Text>(); t && t->enabled() && !t->text.empty())
    out.push_back({here, t->text, gx::Ref<gx::Text>(t)});
  for (auto& c : g.children()) collect(*c, here, out);
}

std::vector<Shown> everythingShown() {
  std::vector<Shown> out;
  auto scan = [&](gx::Scene& s) {
    for (auto& root : s.roots()) collect(*root, "", out);
  };
  for (auto& s : gx::Engine::get().scenes()) scan(*s);
  scan(gx::Engine::get().dontDestroyScene());
  return out;
}

gx::Json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  auto j = gx::parseJson(all.str());
  return j ? *j : gx::Json();
}

// The texts of the game's own table in its first language: they stay as they are in every language.
std::vector<std::string> ownTableTexts() {
  std::vector<std::string> out;
  std::ifstream in(gx::Resources::root() / "gravenix" / "localization" / "English.txt");
  for (std::string line; std::getline(in, line);) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string t = line.substr(eq + 1);
    t.erase(0, t.find_first_not_of(' '));
    for (size_t at; (at = t.find("\\n")) != std::string::npos;) t.replace(at, 2, "\n");
    out.push_back(t);
    out.push_back(line.substr(0, line.find_first_of(" =")));  // and its key, which must never show
  }
  return out;
}

class EveryScreenFollowsTheLanguageTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    english_ = readJson(gx::Resources::root() / "localize" / "languages" / "10.json")["words"];
    ASSERT_TRUE(english_.is_object());
    auto own = ownTableTexts();
    for (size_t i = 0; i + 1 < own.size(); i += 2) {
      ownTexts_.push_back(own[i]);
      ownKeys_.insert(own[i + 1]);
    }
  }

  // Data shown as it stands in every language: player and app names, language names, brands.
  // The sign-in toast's "True" and "False" are the game services' own words, kept as they stand.
  static bool isData(const Shown& s) {
    for (const char* p : {"DialogRankList/card/scroll", "promo/slot", "DialogApps/bg/grid", "DialogLanguage/card/grid",
                          "LeaderboardScreen/Panel/List"})
      if (s.path.find(p) != std::string::npos) return true;
    return s.path == "UI/Toast/Text" && (s.text == "True" || s.text == "False");
  }

  bool isOwnTable(const std::string& t) const {
    for (const std::string& own : ownTexts_)
      if (!own.empty() && t.rfind(own, 0) == 0) return true;
    return false;
  }

  // What is wrong with one visible text in the current language, or empty.
  std::string fault(const Shown& s, int language) const {
    if (isData(s) || isOwnTable(s.text)) return {};
    if (ownKeys_.count(s.text)) return "a key of the game's own table shows raw";
    for (auto& [w, en] : english_.items()) {
      if (language != gx::Localize::english && s.text == en.get<std::string>() && gx::Localize::text(w) != s.text)
        return "still English (word " + w + ")";
      if (s.text == w && en.get<std::string>() != w) return "the word identifier shows raw";
    }
    // The East Asian languages have no English of their own: a run of Latin letters is a text we missed.
    if (language == 22 || language == 23 || language == 40 || language == 41) {
      static const std::set<std::string> names = {"Gravenix", "Google", "Play", "Pelmora", "Puzzles", "Games"};
      std::string run;
      for (char c : s.text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          run += c;
          continue;
        }
        if (run.size() >= 3 && !names.count(run)) return "Latin word '" + run + "' in an East Asian screen";
        run.clear();
      }
    }
    return {};
  }

  gx::Json english_;
  std::vector<std::string> ownTexts_;
  std::set<std::string> ownKeys_;
};

// The next code point of a UTF-8 text.
char32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += 1 + extra;
  return cp;
}

// What keeps a label from showing its whole text in its box, or empty: a glyph its face lacks, a line
// wider than the box, a word broken across lines, or more lines than the box is high.
std::string overflow(const gx::Text& t) {
  gx::Rect r = gx::uiRectOf(t);
  const int size = t.effectiveFontSize();
  TTF_Font* font = gx::FontLibrary::get().fontFor(t.text, size);
  if (!font) return "no font";
  for (size_t i = 0; i < t.text.size();) {
    char32_t cp = nextCodePoint(t.text, i);
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return "the face has no glyph U+" + std::to_string(cp);
  }
  const float slack = 1.f;
  if (!t.wrap) {
    float w = gx::TextLayout::measure(t.text, font, static_cast<float>(size));
    return w <= r.width + slack ? "" : "one line of " + std::to_string(w) + " in " + std::to_string(r.width);
  }
  if (!gx::FontLibrary::needsCjk(t.text)) {
    std::istringstream words(t.text);
    for (std::string w; words >> w;)
      if (gx::TextLayout::measure(w, font, static_cast<float>(size)) > r.width + slack) return "'" + w + "' is broken";
  }
  auto lines = gx::TextLayout::wrap(t.text, r.width, font, static_cast<float>(size));
  // One line is drawn centred on its box and its letters stay inside it; more must fit the box's height.
  if (lines.size() <= 1) return "";
  float lh = gx::TextLayout::lineHeight(font, static_cast<float>(size));
  float h = lh * t.lineSpacing * static_cast<float>(lines.size() - 1) + lh;
  return h <= r.height * 1.1f + slack
             ? ""
             : std::to_string(lines.size()) + " lines, " + std::to_string(h) + " high in " + std::to_string(r.height);
}

MainScript* controller() {
  gx::GameObject* g = gx::GameObject::Find("gamePanel");
  return g ? g->GetComponent<MainScript>() : nullptr;
}

TEST_F(EveryScreenFollowsTheLanguageTest, EveryTextOfEveryScreenInEveryLanguage) {
  struct Screen {
    const char* name;
    const char* scene;
    std::function<void()> open;
  };
  const std::vector<Screen> screens = {
      {"main menu, level chooser, difficulty card and game panel side by side", "MainMenu", [] {}},
      {"language dialog", "MainMenu", [] { BtnLanguage::Show(); }},
      {"rank list", "MainMenu", [] { DialogRankList::Show(-1); }},
      {"more games", "MainMenu", [] { DialogApps::show(); }},
      {"exit confirmation", "MainMenu", [] { ExitApp::showExitDialog(); }},
      {"leaderboards and their sign-in prompt", "MainMenu",
       [] {
         DialogRanking::ShowDialog();
         if (gx::GameObject* d = gx::GameObject::Find("DialogRanking"))
           if (auto* r = d->GetComponent<DialogRanking>()) r->showLevelEasy();
       }},
      {"pause dialog", "Game", [] { DialogPause::Show(); }},
      {"settings dialog", "Game", [] { DialogSetting::Show(); }},
      {"rate dialog and its feedback panel", "Game",
       [] {
         DialogRate::Show();
         if (gx::GameObject* d = gx::GameObject::Find("DialogRate"))
           if (auto* r = d->GetComponent<DialogRate>()) r->onRatePress(2), r->RateIt();
       }},
      {"remove-ads dialog", "Game", [] { DialogRemoveAd::Show(); }},
      {"hint panel", "Game",
       [] {
         if (gx::GameObject* t = gx::GameObject::Find("TipPanel")) t->GetComponent<TipPanel>()->showTipPanel();
       }},
      {"win pop-up", "Game",
       [] {
         if (MainScript* m = controller()) m->gameWin();
       }},
      {"obtain-hints panel", "Game",
       [] {
         if (MainScript* m = controller())
           if (gx::GameObject* b = m->panelBuyCoinC.get()) b->SetActive(true);
       }},
      {"ad banner and rewarded video", "Game",
       [] {
         AdOverlay* o = AdOverlay::ensure();
         o->showBanner("banner");
         o->showFullScreen(true, 5, {}, {});
       }},
      {"review sheet", "Game",
       [] {
         gx::GameObject* owner = gx::GameObject::create("reviewOwner");
         gx::LocalReviewService::instance().LaunchReviewFlow(gx::ReviewInfo{}, owner->lifetime(), [] {});
       }},
      {"game-services sign-in sheet", "Game", [] { ServiceOverlay::ensure()->askSignIn([](bool) {}); }},
      {"game-services achievements", "Game", [] { ServiceOverlay::ensure()->showAchievements({}); }},
      {"level editor", "LevelEditor", [] {}},
  };
  for (const gx::LanguageInfo& lang : gx::Localize::supportedLanguages()) {
    SCOPED_TRACE(lang.name);
    for (const Screen& s : screens) {
      SCOPED_TRACE(s.name);
      SetUp();
      gx::Localize::setCurrentLanguage(lang.number);
      open(s.scene);
      s.open();
      frames(40);
      int shown = 0;
      for (const Shown& t : everythingShown()) {
        ++shown;
        std::string why = fault(t, lang.number);
        EXPECT_TRUE(why.empty()) << t.path << ": \"" << t.text << "\": " << why;
        if (gx::Text* label = t.label.get()) {
          std::string over = overflow(*label);
          EXPECT_TRUE(over.empty()) << t.path << ": \"" << t.text << "\" does not fit: " << over;
        }
      }
      EXPECT_GT(shown, 0);
    }
  }
  gx::PlayerPrefs::DeleteAll();
  gx::Localize::reload();
}

// A language chosen while the menu and the game panel are on screen reaches them at once, also the
// labels the code fills (the difficulty on the game panel).
TEST_F(EveryScreenFollowsTheLanguageTest, AChoiceMadeOnTheMenuReachesTheScreensAlreadyOpen) {
  gx::Localize::setCurrentLanguage(gx::Localize::english);
  open("MainMenu");
  frames(5);
  auto textOf = [](const char* path) {
    gx::GameObject* g = gx::GameObject::Find(path);
    auto* t = g ? g->GetComponentInChildren<gx::Text>() : nullptr;
    return t ? t->text : std::string("(none)");
  };
  EXPECT_EQ(textOf("btnStart"), "Play");
  EXPECT_EQ(textOf("lb_difficulty"), "Easy");
  gx::GameObject* dialog = BtnLanguage::Show();
  ASSERT_TRUE(dialog);
  frames(2);
  dialog->findChild("card/grid/German")->GetComponent<gx::Button>()->onClick.invoke();
  frames(2);
  EXPECT_EQ(textOf("btnStart"), "Spielen");
  EXPECT_EQ(textOf("musicCaption"), "Musik");
  EXPECT_EQ(textOf("movesTitle"), "ZÜGE");
  EXPECT_EQ(textOf("lb_difficulty"), "Leicht");
  EXPECT_EQ(textOf("txttitle"), "Choose a level") << "the game's own table stays on its first language";
  gx::PlayerPrefs::DeleteAll();
  gx::Localize::reload();
}

}  // namespace
