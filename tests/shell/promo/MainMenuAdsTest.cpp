// The main menu's promotion slots: when they fill, the bonus-slot rules, the first-start key and taps.
#include "shell/promo/MainMenuAds.h"

#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "shell/promo/DialogApps.h"
#include "tests/shell/promo/PromoScene.h"

using namespace gravenix;

namespace {
// A test hands a holder its app list as JSON, builds a menu with a chosen number of slots and
// bonus kinds, and plays a little over a second so that the menu can notice the list and fill its
// slots. What a slot became is read from its objects: an app is stored in its appaditem, and a
// bonus shows in its text. The stored first-start key and the presence of bonus kinds decide
// between the two. SetUp clears stored keys and the platform's record, so opened pages and keys
// come from the running test.
class MainMenuAdsTest : public PromoScene {
 protected:
  void SetUp() override {
    PromoScene::SetUp();
    gx::PlayerPrefs::DeleteAll();
    gx::Platform::reset();
  }
  // A menu with n slots and the given bonus kinds; its first frame has run.
  MainMenuAds* menu(int n, int bonusKinds) {
    gx::GameObject* row = gx::GameObject::create("row");
    auto* m = row->AddComponent<MainMenuAds>();
    for (int i = 0; i < n; ++i) m->listApp.emplace_back(slot(row, "slot" + std::to_string(i)));
    for (int k = 0; k < bonusKinds; ++k) m->listBous.push_back({"Coins" + std::to_string(k), nullptr, 5, 10});
    // The lists are filled before this frame, so the component's first frame already sees its
    // slots and bonus kinds.
    frame();
    return m;
  }
  static bool isBonus(gx::GameObject* s) {
    gx::GameObject* t = s->findChild("Text");
    // Searching backwards from position 0 can match only at the start, so "X5" is a bonus label
    // and "5X" is not.
    return t->GetComponent<gx::Text>()->text.rfind("X", 0) == 0;
  }
  static bool isApp(gx::GameObject* s) { return s->GetComponent<appaditem>()->app.has_value(); }
};
}  // namespace

TEST_F(MainMenuAdsTest, SlotsFillWithinASecondOfTheListAndOnlyOnce) {
  LoadListAds* h = holder();
  MainMenuAds* m = menu(3, 0);
  run(1.2f);
  // Finding no list is not final: the menu keeps looking, and fills its slots once the list below
  // arrives.
  EXPECT_FALSE(m->loaded) << "no list yet";
  h->Processjson(apps(5));
  run(1.1f);
  ASSERT_TRUE(m->loaded);
  for (auto& s : m->listApp) EXPECT_TRUE(isApp(s.get()));
  std::string first = m->listApp[0]->GetComponent<appaditem>()->app->Name();
  // The same five apps arrive newly shuffled, so filling the slots a second time would usually put
  // another app in slot 0.
  h->Processjson(apps(5));
  run(1.1f);
  EXPECT_EQ(m->listApp[0]->GetComponent<appaditem>()->app->Name(), first);
}

TEST_F(MainMenuAdsTest, BonusSlotRulesAndTheFirstStartKey) {
  struct Case {
    const char* name;
    int bonusKinds;
    int storedKey;  // -1: absent
    int slots, apps;
    bool everySlotBonus;
    int keyAfter;  // -1: absent
  };
  const std::vector<Case> cases = {
      {"no bonus kinds: never a bonus, key never written", 0, -1, 4, 6, false, -1},
      {"first start with bonus kinds: every slot a bonus", 2, -1, 4, 6, true, 1},
      {"first start stored as 0 counts too", 2, 0, 4, 6, true, 1},
      {"later starts: at most one bonus", 2, 1, 4, 6, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Which slots become bonuses is left to chance, so the rule has to hold for a dozen seeds and
    // not for one lucky draw.
    for (int seed = 0; seed < 12; ++seed) {
      gx::Engine::reset();
      LoadListAds::resetForTests();
      gx::PlayerPrefs::DeleteAll();
      // Seeding comes before the list and the menu are made, so the shuffle and the menu's draws
      // both follow from the seed. The key below is stored before the menu exists, because its
      // value selects the rule.
      gx::Random::seed(static_cast<unsigned>(seed));
      if (c.storedKey >= 0) gx::PlayerPrefs::SetInt(MainMenuAds::kFristStartAds, c.storedKey);
      holder()->Processjson(apps(c.apps));
      MainMenuAds* m = menu(c.slots, c.bonusKinds);
      run(1.1f);
      ASSERT_TRUE(m->loaded);
      int bonuses = 0, shownApps = 0;
      for (auto& s : m->listApp) {
        bonuses += isBonus(s.get());
        shownApps += isApp(s.get());
      }
      if (c.everySlotBonus) {
        EXPECT_EQ(bonuses, c.slots);
        EXPECT_EQ(shownApps, 0);
      } else {
        EXPECT_LE(bonuses, c.bonusKinds ? 1 : 0);
        // Six apps are enough for four slots, so none may stay empty: a later start shows either
        // four apps, or three apps and one bonus.
        EXPECT_EQ(shownApps + bonuses, c.slots);
      }
      // HasKey tells a missing key from a stored 0, which a plain read could not do.
      EXPECT_EQ(gx::PlayerPrefs::HasKey(MainMenuAds::kFristStartAds), c.keyAfter >= 0);
      if (c.keyAfter >= 0) {
        EXPECT_EQ(gx::PlayerPrefs::GetInt(MainMenuAds::kFristStartAds), c.keyAfter);
      }
    }
  }
}

TEST_F(MainMenuAdsTest, SlotsPastTheEndOfTheListKeepTheirSceneState) {
  holder()->Processjson(apps(2));
  MainMenuAds* m = menu(4, 0);
  // With two apps for four slots, slots 0 and 1 are filled. Slot 2 must stay without an app, and
  // filling must not switch slot 3 back on.
  m->listApp[3]->SetActive(false);
  run(1.1f);
  EXPECT_TRUE(isApp(m->listApp[0].get()));
  EXPECT_TRUE(isApp(m->listApp[1].get()));
  EXPECT_FALSE(isApp(m->listApp[2].get()));
  EXPECT_FALSE(m->listApp[3]->activeSelf());
}

TEST_F(MainMenuAdsTest, AnAppTapOpensItsStorePageAndABonusIsTakenOnce) {
  gx::PlayerPrefs::SetInt(MainMenuAds::kFristStartAds, 0);
  holder()->Processjson(apps(3));
  MainMenuAds* m = menu(2, 1);  // first start: both slots are bonuses
  run(1.1f);
  gx::GameObject* bonus = m->listApp[0].get();
  ASSERT_TRUE(isBonus(bonus));
  bonus->GetComponent<gx::Button>()->onClick.invoke();
  // The second tap must do nothing. The listener count of 0 checked below shows that the button is
  // dead once its bonus has been taken.
  bonus->GetComponent<gx::Button>()->onClick.invoke();
  run(0.6f);
  EXPECT_TRUE(gx::Platform::openedUrls().empty());
  EXPECT_EQ(bonus->GetComponent<gx::Button>()->onClick.listenerCount(), 0);

  gx::Engine::reset();
  LoadListAds::resetForTests();
  gx::PlayerPrefs::SetInt(MainMenuAds::kFristStartAds, 1);
  // A single app leaves the shuffle no choice, so the store page to expect is known. With no bonus
  // kinds the slot is certain to hold that app.
  holder()->Processjson(apps(1));
  MainMenuAds* plain = menu(1, 0);
  run(1.1f);
  gx::GameObject* app = plain->listApp[0].get();
  ASSERT_TRUE(isApp(app));
  app->GetComponent<gx::Button>()->onClick.invoke();
  run(0.6f);
  EXPECT_EQ(gx::Platform::openedUrls(), (std::vector<std::string>{"market://details?id=com.pelmora.app0"}));
}

TEST_F(MainMenuAdsTest, SevenAppsMakeRowsOfThreeThreeAndOne) {
  holder()->Processjson(apps(7));
  uiRoot()->setName("UI");        // as the scenes name it
  menu(0, 0)->onMoreAppsClick();  // the menu's "more apps" button
  run(0.5f);
  gx::GameObject* dialog = gx::GameObject::Find("UI/DialogApps");
  ASSERT_TRUE(dialog);
  gx::GameObject* grid = dialog->GetComponent<DialogApps>()->grid.get();
  // The grid's children are rows, and the apps are one level further down: 7 = 3 + 3 + 1.
  ASSERT_EQ(grid->childCount(), 3);
  EXPECT_EQ(grid->child(0)->childCount(), 3);
  EXPECT_EQ(grid->child(1)->childCount(), 3);
  EXPECT_EQ(grid->child(2)->childCount(), 1);
  dialog->GetComponent<DialogApps>()->hide();
  // Hiding takes time, so the dialog is looked up again only after half a second.
  run(0.5f);
  EXPECT_FALSE(gx::GameObject::Find("UI/DialogApps"));
}
