// The language button opens one dialog; the dialog lists the package's languages and marks the chosen one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localize/Localize.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/language/BtnLanguage.h"
#include "shell/language/DialogLanguage.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {

// Opens the language dialog from its button and reads the item grid, the stored language number
// and the events raised by a choice. Every test begins with English saved and the localisation
// reloaded, so the outcome does not depend on the machine's language. The helpers look the dialog
// up afresh under the UI root on each call, because dialogs are closed and reopened during a test.
// Heard notes each event as object name and parameter joined by a colon, with "null" for a missing
// one.
class Heard : public gx::Component {
 public:
  std::vector<std::string> got;
  void on(gx::GameObject* obj, const EventParam& p, const EventParam&) {
    got.push_back((obj ? obj->name() : std::string("null")) + ":" + p.value_or("null"));
  }
};

// Language state lives in static data and PlayerPrefs, outside the scene, so both set-up and
// tear-down have to clean it.
class DialogLanguageTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::PlayerPrefs::DeleteAll();
    gx::PlayerPrefs::SetInt(gx::Localize::saveKey, 10);
    // Must follow the write above, since reloading is what picks up the saved number.
    gx::Localize::reload();
  }
  void TearDown() override {
    gx::PlayerPrefs::DeleteAll();
    // Reloads after the wipe so that later tests do not inherit the language chosen here.
    gx::Localize::reload();
    KitScene::TearDown();
  }
  // A scene with the bus, the UI root and the language button from its template.
  BtnLanguage* scene() {
    kit();
    gx::GameObject* b = load("Pelmora/Language/BtnLanguage");
    frame();
    return b->GetComponent<BtnLanguage>();
  }
  // Counts only dialogs that are really open: a closed one remains a child of the root until the
  // frame ends and is skipped through its pending-destroy mark. Without a UI root the list is
  // empty.
  static std::vector<gx::GameObject*> dialogs() {
    std::vector<gx::GameObject*> out;
    if (gx::GameObject* root = UIControl::root())
      for (auto& c : root->children())
        if (c->name() == "DialogLanguage" && !c->isPendingDestroy()) out.push_back(c.get());
    return out;
  }
  // Needs an open dialog; at() throws if there is none.
  static gx::GameObject* grid() { return dialogs().at(0)->findChild("card/grid"); }
  // The names of the items that show the selected background.
  static std::vector<std::string> marked() {
    // The comparison is made with the dialog's own selected sprite, so the test does not depend on
    // a particular image.
    auto* d = dialogs().at(0)->GetComponent<DialogLanguage>();
    std::vector<std::string> out;
    for (auto& c : grid()->children())
      if (c->GetComponent<gx::Image>()->sprite == d->itemColorSelected) out.push_back(c->name());
    return out;
  }
};

TEST_F(DialogLanguageTest, PressingTheButtonTwiceOpensOneDialog) {
  BtnLanguage* b = scene();
  struct Step {
    const char* name;
    int presses;
    bool closeFirst;
    size_t open;
  } steps[] = {{"first press", 1, false, 1},
               {"second press", 1, false, 1},
               {"two more", 2, false, 1},
               {"after closing, a press opens it again", 1, true, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.closeFirst) {
      dialogs().at(0)->GetComponent<DialogLanguage>()->Close();
      // Holds before any frame has run, because a dialog waiting to be destroyed no longer counts
      // as open.
      EXPECT_TRUE(dialogs().empty());
      frame();
    }
    for (int i = 0; i < s.presses; ++i) {
      b->ShowDialog();
      // A frame after each press lets the new dialog start before the next press looks for it.
      frame();
    }
    EXPECT_EQ(dialogs().size(), s.open);
    EXPECT_EQ(dialogs().at(0)->transform().localPosition(), (gx::Vec3{0, 0, 0}));
  }
}

TEST_F(DialogLanguageTest, WithoutAUiRootNothingOpens) {
  // No scene was built here, so there is no root to attach to and Show gives back null instead of
  // a loose dialog.
  EXPECT_EQ(BtnLanguage::Show(), nullptr);
  EXPECT_EQ(gx::GameObject::Find("DialogLanguage"), nullptr);
}

TEST_F(DialogLanguageTest, ItemsFollowTheLanguageListAndShowTheirNames) {
  scene()->ShowDialog();
  frame();
  auto& langs = gx::Localize::supportedLanguages();
  ASSERT_EQ(grid()->childCount(), static_cast<int>(langs.size()));
  for (size_t i = 0; i < langs.size(); ++i) {
    SCOPED_TRACE(langs[i].name);
    // Items are checked by index, so the grid must keep the order of the language list as well as
    // its length.
    gx::GameObject* item = grid()->child(static_cast<int>(i));
    EXPECT_EQ(item->name(), langs[i].name);
    EXPECT_EQ(item->findChild("text")->GetComponent<gx::Text>()->text, langs[i].name);
  }
  EXPECT_EQ(marked(), std::vector<std::string>{"English"});
}

TEST_F(DialogLanguageTest, ChoosingMarksExactlyThatItemAndIsStored) {
  scene()->ShowDialog();
  frame();
  // Added after the dialog has opened, so events from the opening itself are not part of the
  // counts below.
  auto* heard = gx::GameObject::create("heard")->AddComponent<Heard>();
  EventManager::StartListening("LevelTextupdateUI", EventManager::Listener::of(heard, &Heard::on));
  EventManager::StartListening("ToggleListUIHideWhenShowDialog", EventManager::Listener::of(heard, &Heard::on));
  struct Case {
    const char* tap;
    int number;
  } cases[] = {{"Japanese", 22}, {"French", 14}, {"French", 14}, {"ChineseTraditional", 41}, {"English", 10}};
  // French is tapped twice in a row: choosing the current language again must keep its mark, not
  // toggle it off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    // Pressed as the player would: the item's own button.
    grid()->findChild(c.tap)->GetComponent<gx::Button>()->onClick.invoke();
    EXPECT_EQ(marked(), std::vector<std::string>{c.tap});
    EXPECT_EQ(gx::Localize::currentLanguage().number, c.number);
    EXPECT_EQ(gx::PlayerPrefs::GetInt(gx::Localize::saveKey), c.number);
  }
  // Five taps give five entries, so the repeated French raises its event too.
  EXPECT_EQ(heard->got.size(), 5u);
  EXPECT_EQ(heard->got.at(0), "DialogLanguage:null");
  dialogs().at(0)->GetComponent<DialogLanguage>()->Close();
  // Closing raises an event with no object and the parameter "0", which becomes the latest entry.
  EXPECT_EQ(heard->got.back(), "null:0");
}

TEST_F(DialogLanguageTest, TheDialogsOwnTextsFollowTheChoice) {
  scene()->ShowDialog();
  frame();
  gx::GameObject* d = dialogs().at(0);
  // Looks up the text on each call, so the same lambda serves before and after the change.
  auto header = [&] { return d->findChild("card/header")->GetComponent<gx::Text>()->text; };
  EXPECT_EQ(header(), "Language");
  grid()->findChild("Russian")->GetComponent<gx::Button>()->onClick.invoke();
  // The dialog is still open, so its own labels must be translated in place without reopening.
  EXPECT_EQ(header(), "Язык");
  EXPECT_EQ(d->findChild("card/btnClose/label")->GetComponent<gx::Text>()->text, "Закрыть");
}

}  // namespace
