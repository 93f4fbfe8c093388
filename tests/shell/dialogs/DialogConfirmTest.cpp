// The confirm dialog: when a show is refused, what each form fills in, and the order of callback and fade.
#include "shell/dialogs/DialogConfirm.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class DialogConfirmTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::Platform::reset();
  }
  // Live confirm dialogs under the UI root (one being removed this frame does not count).
  static std::vector<gx::GameObject*> dialogs() {
    std::vector<gx::GameObject*> out;
    if (gx::GameObject* ui = UIControl::root())
      for (auto& ch : ui->children())
        if (ch->name() == DialogConfirm::kName && !ch->isPendingDestroy()) out.push_back(ch.get());
    return out;
  }
  static DialogConfirmControl* control() {
    auto d = dialogs();
    return d.empty() ? nullptr : d.back()->GetComponent<DialogConfirmControl>();
  }
  // The back key for one frame.
  static void back() {
    gx::Input::injectKey(gx::KeyCode::Escape, true);
    frame();
    gx::Input::injectKey(gx::KeyCode::Escape, false);
    frame();
  }
  static void showSimple(
      std::function<void()> yes = [] {}, std::function<void()> no = [] {}) {
    DialogConfirm::show("Title", std::string("Message"), true, std::move(yes), std::move(no));
  }
};
}  // namespace

TEST_F(DialogConfirmTest, AShowIsRefusedWithoutARootAndWhileAConfirmIsPresentOrFading) {
  struct Case {
    const char* name;
    std::function<void()> before;  // brings the scene into the state under test
    size_t expected;               // confirm dialogs after a second show
  };
  const std::vector<Case> cases = {
      {"no UI root",
       [] {
         gx::Engine::reset();
         bus();
       },
       0},
      {"one already open",
       [] {
         showSimple();
         frame();
       },
       1},
      {"one fading out",
       [] {
         showSimple();
         run(0.4f);
         control()->onConfirmPostNo();
         frame();
       },
       1},
      {"one gone after its fade",
       [] {
         showSimple();
         run(0.4f);
         control()->onConfirmPostNo();
         run(0.5f);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Engine::reset();
    bus();
    uiRoot();
    c.before();
    const size_t before = dialogs().size();
    showSimple();
    frame();
    EXPECT_EQ(dialogs().size(), c.expected);
    if (std::string(c.name) == "one gone after its fade") {
      EXPECT_EQ(before, 0u);
    }
  }
}

TEST_F(DialogConfirmTest, TheNoButtonHidesForAMissingCallbackOrCaption) {
  struct Case {
    const char* name;
    bool longForm;
    bool withNo;
    std::optional<std::string> text2;
    bool noShown;
  };
  const std::vector<Case> cases = {
      {"short form with a no action", false, true, std::nullopt, true},
      {"short form without a no action", false, false, std::nullopt, false},
      {"long form with a caption and an action", true, true, std::string("No"), true},
      {"long form with no caption hides it even with an action", true, true, std::nullopt, false},
      {"long form with a caption but no action", true, false, std::string("No"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Engine::reset();
    bus();
    uiRoot();
    std::function<void()> no = c.withNo ? std::function<void()>([] {}) : nullptr;
    if (c.longForm)
      DialogConfirm::show(
          "T", std::nullopt, false, [] {}, no, std::string("Yes"), 8, 5, c.text2, -1, 2);
    else
      DialogConfirm::show(
          "T", std::nullopt, false, [] {}, no);
    frame();
    ASSERT_TRUE(control());
    EXPECT_EQ(control()->buttonNo->activeSelf(), c.noShown);
  }
}

TEST_F(DialogConfirmTest, TheLongFormTakesCaptionsIconsAndBackgroundsFromTheRootsLists) {
  bus();
  UIControl* ui = uiRoot()->GetComponent<UIControl>();
  DialogConfirm::show(
      "Exit", std::nullopt, false, [] {}, [] {}, std::string("Yes"), 8, 5, std::string("No"), -1, 2);
  frame();
  DialogConfirmControl* c = control();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title->text, "Exit");
  EXPECT_NE(c->content->text, "");  // an absent message keeps the template's
  EXPECT_EQ(c->btnYes_txt->text, "Yes");
  EXPECT_EQ(c->btnNo_txt->text, "No");
  EXPECT_TRUE(c->btnYes_icon->gameObject()->activeSelf());
  EXPECT_EQ(c->btnYes_icon->sprite, ui->iconList[8]);
  EXPECT_EQ(c->buttonYes->GetComponent<gx::Image>()->sprite, ui->buttonBgList[5]);
  EXPECT_FALSE(c->btnNo_icon->gameObject()->activeSelf());  // -1: no icon
  EXPECT_EQ(c->buttonNo->GetComponent<gx::Image>()->sprite, ui->buttonBgList[2]);
  EXPECT_FALSE(c->buttonClose->activeSelf());
}

TEST_F(DialogConfirmTest, TheCallbackRunsBeforeTheFadeSoAConfirmItOpensIsRefused) {
  bus();
  uiRoot();
  std::vector<std::string> order;
  showSimple([&] {
    order.push_back("yes");
    // Still fully visible and present: the fade starts only after this returns.
    order.push_back("alpha " +
                    std::to_string(static_cast<int>(dialogs().front()->GetComponent<gx::CanvasGroup>()->groupAlpha)));
    DialogConfirm::show(
        "Second", std::nullopt, false, [&] { order.push_back("second yes"); }, nullptr);
  });
  run(0.4f);
  control()->onConfirmPostYes();
  control()->onConfirmPostYes();  // a second tap during the fade is ignored
  run(0.15f);
  EXPECT_EQ(order, (std::vector<std::string>{"yes", "alpha 1"}));
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(control()->title->text, "Title");
  EXPECT_GT(dialogs().front()->GetComponent<gx::CanvasGroup>()->groupAlpha, 0.f);
  EXPECT_LT(dialogs().front()->GetComponent<gx::CanvasGroup>()->groupAlpha, 1.f);
  run(0.3f);
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(DialogConfirmTest, TheBackKeyOpensOneExitDialogAndASecondPressAnswersNo) {
  bus();
  uiRoot();
  gx::GameObject::create("exit")->AddComponent<ExitApp>();
  frame();
  back();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(control()->title->text, "Exit");
  EXPECT_EQ(control()->content->text, "Do you want to exit the game?");
  // The open question is on top, so the next press closes it as its No would, and never stacks a second.
  back();
  EXPECT_LE(dialogs().size(), 1u);
  run(0.4f);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_FALSE(gx::Platform::quitRequested());

  back();
  ASSERT_EQ(dialogs().size(), 1u);
  control()->onConfirmPostNo();
  run(0.4f);
  EXPECT_TRUE(dialogs().empty());
  back();
  ASSERT_EQ(dialogs().size(), 1u);
  control()->onConfirmPostYes();
  EXPECT_TRUE(gx::Platform::quitRequested());
}
