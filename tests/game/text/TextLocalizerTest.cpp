// Localized labels: filled on enable, refreshed on language changes, removed when they have nothing to fill.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"
#include "game/text/TextLocalizer.h"

using namespace gravenix;

namespace {
class TextLocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    gx::Log::take();
  }
  void TearDown() override { gx::Resources::clearCache(); }
  void frame() { gx::Engine::get().step(1.f / 60); }
  Localization* table() {
    gx::Resources::addText("t/tl/English", "btnyes=Yes");
    gx::Resources::addText("t/tl/French", "btnyes=Oui");
    auto* loc = gx::GameObject::create("Localization")->AddComponent<Localization>();
    loc->languages = {gx::Resources::loadText("t/tl/English"), gx::Resources::loadText("t/tl/French")};
    return loc;
  }
  // Built inactive so the key is in place before the label wakes, as when loaded from a scene.
  gx::GameObject* label(const std::string& key, bool withText = true) {
    auto* go = gx::GameObject::create("label");
    go->SetActive(false);
    if (withText) go->AddComponent<gx::Text>()->text = "before";
    go->AddComponent<TextLocalizer>()->key = key;
    go->SetActive(true);
    return go;
  }
};
}  // namespace

TEST_F(TextLocalizerTest, FillsItsTextAndFollowsLanguageChanges) {
  auto* loc = table();
  auto* go = label("btnyes");
  auto* text = go->GetComponent<gx::Text>();
  EXPECT_EQ(text->text, "Yes");
  loc->SetLanguage(1);
  EXPECT_EQ(text->text, "Oui");
  text->text = "changed";
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(text->text, "Oui");
}

TEST_F(TextLocalizerTest, RemovesItselfWithoutKeyOrText) {
  table();
  auto* noKey = label("");
  auto* noText = label("btnyes", false);
  frame();
  EXPECT_EQ(noKey->GetComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(noText->GetComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(noKey->GetComponent<gx::Text>()->text, "before");
}

TEST_F(TextLocalizerTest, WithoutATableTheTextStaysAsItWas) {
  auto* go = label("btnyes");
  EXPECT_EQ(go->GetComponent<gx::Text>()->text, "before");
  EXPECT_TRUE(gx::Log::contains("An instance of Localization is needed in the scene"));
}

// A localizer asked to go is left alone from that moment, though it lives on until the end of the frame,
// and after it; a label destroyed with its object is not reached either; the live labels keep following.
TEST_F(TextLocalizerTest, DestroyedLabelsAreNoLongerCalled) {
  struct Row {
    const char* name;
    std::function<void(gx::GameObject*)> destroy;
  };
  const Row rows[] = {
      {"localizer removed at the end of the frame",
       [](gx::GameObject* g) { gx::Destroy(g->GetComponent<TextLocalizer>()); }},
      {"label destroyed at once", [](gx::GameObject* g) { gx::DestroyImmediate(g); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    auto* loc = table();
    auto* gone = label("btnyes");
    auto* live = label("btnyes");
    gx::Ref<gx::Text> goneText(gone->GetComponent<gx::Text>());
    ASSERT_EQ(goneText->text, "Yes");
    r.destroy(gone);
    loc->SetLanguage(1);  // in the same frame as the destruction
    if (goneText) EXPECT_EQ(goneText->text, "Yes");
    EXPECT_EQ(live->GetComponent<gx::Text>()->text, "Oui");
    frame();
    loc->SetLanguage(0);
    loc->SetLanguage(1);
    if (goneText) EXPECT_EQ(goneText->text, "Yes");
    EXPECT_EQ(live->GetComponent<gx::Text>()->text, "Oui");
    EXPECT_EQ(label("btnyes")->GetComponent<gx::Text>()->text, "Oui") << "a new label after the destruction";
  }
}
