// Choosing a language in the kit's dialog changes the package's texts only; the game's own table stays put.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/localize/Localize.h"
#include "engine/localize/LocalizeText.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"
#include "game/text/TextLocalizer.h"
#include "shell/events/EventManager.h"
#include "shell/language/BtnLanguage.h"

using namespace gravenix;

// Sets up both text systems in one scene with a label each, presses the French button of the
// language dialog, and compares the labels before and after. The package's label must switch,
// while the game's label and its table must not. Saved preferences and the package's texts outlive
// the engine, so they are reset at both ends.
TEST(LanguageChoiceTest, TheGamesOwnTextsStayOnTheirFirstLanguage) {
  gx::Engine::reset();
  gx::PlayerPrefs::DeleteAll();
  // The saved choice must be in place before the reload for the package to start on it.
  gx::PlayerPrefs::SetInt(gx::Localize::saveKey, 10);
  gx::Localize::reload();
  gx::GameObject::create("EventManager")->AddComponent<EventManager>();
  gx::Instantiate(gx::Resources::loadTemplate("Pelmora/prefab/UI"));
  auto* loc = gx::GameObject::create("Localization")->AddComponent<Localization>();
  loc->languages = {gx::Resources::loadText("gravenix/localization/English"),
                    gx::Resources::loadText("gravenix/localization/French")};
  loc->SetLanguage(0);
  auto* own = gx::GameObject::create("own");
  // Both labels are built inactive so that key and word are set before the components wake; a
  // TextLocalizer that wakes without a key removes itself.
  own->SetActive(false);
  own->AddComponent<gx::Text>();
  own->AddComponent<TextLocalizer>()->key = "btnyes";
  own->SetActive(true);
  auto* pkg = gx::GameObject::create("pkg");
  pkg->SetActive(false);
  pkg->AddComponent<gx::Text>();
  pkg->AddComponent<gx::LocalizeText>()->word = "Yes";
  pkg->SetActive(true);
  gx::Engine::get().step(1.f / 60);
  // Read from the label instead of written out, so the test does not depend on the shipped
  // wording.
  std::string before = own->GetComponent<gx::Text>()->text;
  ASSERT_EQ(pkg->GetComponent<gx::Text>()->text, "Yes");

  gx::GameObject* dialog = BtnLanguage::Show();
  ASSERT_NE(dialog, nullptr);
  gx::Engine::get().step(1.f / 60);
  dialog->findChild("card/grid/French")->GetComponent<gx::Button>()->onClick.invoke();

  EXPECT_EQ(pkg->GetComponent<gx::Text>()->text, "Oui");
  EXPECT_EQ(own->GetComponent<gx::Text>()->text, before);
  EXPECT_EQ(Localization::Get("btnyes"), before);
  gx::PlayerPrefs::DeleteAll();
  gx::Localize::reload();
  gx::Engine::reset();
}
