// The kit demo panel: counted toasts, the confirm forms it opens, and the button that does nothing.
#include "shell/demo/TestLib_ToastandDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class TestLibTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    kit();
    demo = gx::GameObject::create("demo")->AddComponent<TestLib_ToastandDialog>();
  }
  // Visible plain toasts, oldest first, with their heights.
  static std::vector<std::pair<std::string, float>> toasts() {
    std::vector<std::pair<std::string, float>> out;
    for (auto& ch : UIControl::root()->children())
      if (ch->name() == "Toast" && ch->activeSelf())
        out.emplace_back(ch->GetComponentInChildren<gx::Text>(true)->text, ch->transform().position().y);
    return out;
  }
  TestLib_ToastandDialog* demo = nullptr;
};
}  // namespace

TEST_F(TestLibTest, ThreePressesShowThreeCountedToastsStackedDownward) {
  for (int i = 0; i < 3; ++i) {
    demo->onShowToast();
    frame();
  }
  auto t = toasts();
  ASSERT_EQ(t.size(), 3u);
  std::vector<std::string> texts;
  for (auto& [text, y] : t) texts.push_back(text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"on Show Toast count 1", "on Show Toast count 2", "on Show Toast count 3"}));
  auto yOf = [&](const std::string& s) {
    for (auto& [text, y] : t)
      if (text == s) return y;
    return 0.f;
  };
  EXPECT_NEAR(yOf("on Show Toast count 1") - yOf("on Show Toast count 2"), -0.35f, 1e-3);
  EXPECT_NEAR(yOf("on Show Toast count 2") - yOf("on Show Toast count 3"), -0.35f, 1e-3);
  EXPECT_EQ(demo->count, 3);
}

TEST_F(TestLibTest, TheConfirmButtonsOpenTheirFormsAndTheBigOneDoesNothing) {
  struct Case {
    void (TestLib_ToastandDialog::*press)();
    const char* title;  // null: nothing opens
    bool noShown, closeShown;
  };
  const std::vector<Case> cases = {
      {&TestLib_ToastandDialog::onShowAleart, "Dialog Alert", false, false},
      {&TestLib_ToastandDialog::onShowDialogConfirm, "Dialog Confirm Simple", true, true},
      {&TestLib_ToastandDialog::onShowDialogConfirmIcon, "Dialog Confirm Icon", true, true},
      {&TestLib_ToastandDialog::onShowDialogConfirmBig, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title ? c.title : "big");
    const int children = UIControl::root()->childCount();
    (demo->*c.press)();
    frame();
    gx::GameObject* d = UIControl::root()->findChild(DialogConfirm::kName);
    if (!c.title) {
      EXPECT_FALSE(d);
      EXPECT_EQ(UIControl::root()->childCount(), children);
      continue;
    }
    ASSERT_TRUE(d);
    auto* ctl = d->GetComponent<DialogConfirmControl>();
    EXPECT_EQ(ctl->title->text, c.title);
    EXPECT_EQ(ctl->buttonNo->activeSelf(), c.noShown);
    EXPECT_EQ(ctl->buttonClose->activeSelf(), c.closeShown);
    run(0.4f);
    ctl->onConfirmPostYes();
    run(0.4f);
    EXPECT_FALSE(UIControl::root()->findChild(DialogConfirm::kName));
  }
}
