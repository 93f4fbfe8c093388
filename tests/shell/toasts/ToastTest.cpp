// Toasts: stacking, pooling, fades on game time, the floating number on real time, close and self-timed toasts.
#include "shell/toasts/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/pools/Pools.h"
#include "shell/toasts/ToastControl.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class ToastTest : public KitScene {
 protected:
  // The toasts under the UI root, newest last.
  static std::vector<gx::GameObject*> toasts(const char* name = "Toast") {
    std::vector<gx::GameObject*> out;
    if (gx::GameObject* ui = UIControl::root())
      for (auto& ch : ui->children())
        if (ch->name() == name && !ch->isPendingDestroy()) out.push_back(ch.get());
    return out;
  }
  static float alpha(gx::GameObject* g) { return g->GetComponent<gx::CanvasGroup>()->groupAlpha; }
  static gx::Text* label(gx::GameObject* g, int child = -1) {
    return (child < 0 ? g : g->child(child))->GetComponentInChildren<gx::Text>(true);
  }
  static float y(gx::GameObject* g) { return g->transform().position().y; }
};
}  // namespace

TEST_F(ToastTest, TwoPlainToastsStackTheOlderOneAShiftLower) {
  for (bool withPools : {true, false}) {
    SCOPED_TRACE(withPools);
    gx::Engine::reset();
    bus();
    uiRoot();
    if (withPools) pools();
    Toast::show("first", gx::Color::white());
    frame();
    Toast::show("second", {0.5f, 1, 0.5f, 1});
    auto shown = toasts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(label(shown[0])->text, "first");
    EXPECT_EQ(label(shown[1])->color(), (gx::Color{0.5f, 1, 0.5f, 1}));
    EXPECT_NEAR(y(shown[1]) - y(shown[0]), Toast::shiftOneLine, 1e-5f);
    EXPECT_NEAR(y(shown[1]), -Toast::shiftOneLine, 1e-5f);
  }
}

TEST_F(ToastTest, APooledToastThatHasFadedIsReusedAtTheOriginAndFullyOpaque) {
  kit();
  Toast::show("one");
  gx::GameObject* first = toasts().front();
  run(3.2f);
  EXPECT_LT(alpha(first), 1);
  EXPECT_GT(alpha(first), 0);
  run(0.4f);
  EXPECT_FALSE(first->activeSelf());
  Toast::show("two");
  EXPECT_EQ(Pools::instane->UI_Toast.front().get(), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(alpha(first), 1);
  EXPECT_NEAR(y(first), -Toast::shiftOneLine, 1e-5f);  // put at the origin, then shifted with the rest
  EXPECT_EQ(label(first)->text, "two");
}

TEST_F(ToastTest, ALoadedToastIsDestroyedWhenItsFadeEnds) {
  bus();
  uiRoot();
  Toast::show("no pools");
  gx::Ref<gx::GameObject> t(toasts().front());
  run(3.45f);
  EXPECT_TRUE(t);
  run(0.1f);
  EXPECT_FALSE(t);
}

TEST_F(ToastTest, WhileGameTimeIsStoppedToastsStayFullyVisibleAndFadeAfterwards) {
  kit();
  Toast::show("plain");
  Toast::showToast2("coloured", gx::Color::white(), {0.2f, 0.4f, 0.9f, 1}, 2);
  Toast::showToastTwoRow("title", "content", gx::Color::white(), gx::Color::white(), 2, false);
  auto shown = toasts();
  ASSERT_EQ(shown.size(), 3u);
  gx::Time::setTimeScale(0);
  run(10);
  for (auto* t : shown) EXPECT_EQ(alpha(t), 1);
  gx::Time::setTimeScale(1);
  run(3.6f);
  EXPECT_FALSE(shown[0]->activeSelf());
  EXPECT_TRUE(toasts().empty() || toasts() == std::vector<gx::GameObject*>{shown[0]});
}

TEST_F(ToastTest, TheColouredToastTakesItsColoursAndItsDuration) {
  kit();
  Toast::showToast2("hello", {1, 1, 0, 1}, {0.1f, 0.6f, 0.3f, 0.9f}, 2);
  gx::Ref<gx::GameObject> t(toasts().front());
  EXPECT_EQ(label(t.get(), 0)->text, "hello");
  EXPECT_EQ(label(t.get(), 0)->color(), (gx::Color{1, 1, 0, 1}));
  EXPECT_EQ(t->GetComponent<gx::Image>()->color(), (gx::Color{0.1f, 0.6f, 0.3f, 0.9f}));
  run(1.45f);
  EXPECT_EQ(alpha(t.get()), 1);
  run(0.6f);
  EXPECT_FALSE(t);
}

TEST_F(ToastTest, ADurationBelowTheFadeStartsFadingAtOnce) {
  kit();
  for (float d : {0.2f, -1.f, std::nanf("")}) {
    Toast::showToast2("short", gx::Color::white(), gx::Color::black(), d);
    gx::Ref<gx::GameObject> t(toasts().back());
    run(0.1f);
    EXPECT_LT(alpha(t.get()), 1) << d;
    run(0.5f);
    EXPECT_FALSE(t) << d;
  }
}

TEST_F(ToastTest, TheTwoLineToastShiftsFurtherAndItsCloseButtonRemovesItAtOnce) {
  kit();
  Toast::show("older");
  Toast::showToastTwoRow("Title", "Body", {1, 0.8f, 0.2f, 1}, gx::Color::white(), 3, true);
  auto shown = toasts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(y(shown[0]), -Toast::shiftOneLine - Toast::shiftTwoRow, 1e-5f);
  gx::GameObject* two = shown[1];
  EXPECT_EQ(label(two, 0)->text, "Title");
  EXPECT_EQ(label(two, 0)->color(), (gx::Color{1, 0.8f, 0.2f, 1}));
  EXPECT_EQ(label(two, 1)->text, "Body");
  ASSERT_TRUE(two->child(2)->activeSelf());
  gx::Ref<gx::GameObject> ref(two);
  gx::SendMessage(two->child(2), "Click");
  frame();
  EXPECT_FALSE(ref);
  run(3);  // its fade would have ended here: nothing left to do, nothing to break

  Toast::showToastTwoRow("Quiet", "No close", gx::Color::white(), gx::Color::white(), 1, false);
  EXPECT_FALSE(toasts().back()->child(2)->activeSelf());
}

TEST_F(ToastTest, TheShiftMovesOnlyToastTaggedChildrenOfTheRoot) {
  kit();
  gx::GameObject* ui = UIControl::root();
  gx::GameObject* panel = gx::GameObject::create("panel", ui);
  gx::GameObject* nested = gx::GameObject::create("nested", panel);
  nested->setTag("Toast");
  gx::GameObject* hidden = gx::GameObject::create("hidden", ui);
  hidden->setTag("MyToastTag");
  hidden->SetActive(false);
  Toast::show("x");
  EXPECT_EQ(panel->transform().position().y, 0);
  EXPECT_EQ(nested->transform().position().y, 0);
  EXPECT_NEAR(y(hidden), -Toast::shiftOneLine, 1e-5f);
}

struct InfoCase {
  int value;
  const char* text;
  gx::Color colour;
};

TEST_F(ToastTest, TheFloatingNumberIsSignedColouredAndRisesOnRealTime) {
  for (bool withPools : {true, false}) {
    for (const InfoCase& c : {InfoCase{0, "+0", Toast::infoPositive}, InfoCase{12, "+12", Toast::infoPositive},
                              InfoCase{-7, "-7", Toast::infoNegative}}) {
      SCOPED_TRACE(std::string(c.text) + (withPools ? " pooled" : " loaded"));
      gx::Engine::reset();
      bus();
      uiRoot();
      if (withPools) pools();
      gx::Time::setTimeScale(0);
      Toast::showInfo({1, 2, 0}, c.value);
      auto shown = toasts(withPools ? "toastInfo" : "toastInfo (notpool)");
      ASSERT_EQ(shown.size(), 1u);
      gx::Ref<gx::GameObject> info(shown.front());
      EXPECT_EQ(label(info.get())->text, c.text);
      EXPECT_EQ(label(info.get())->color(), c.colour);
      EXPECT_NEAR(info->transform().position().x, 1, 1e-4f);
      float startY = info->transform().localPosition().y;
      run(0.5f);
      EXPECT_NEAR(info->transform().localPosition().y - startY, Toast::infoRise / 2, 1.f);
      run(0.55f);
      if (withPools)
        EXPECT_FALSE(info->activeSelf());
      else
        EXPECT_FALSE(info);
    }
  }
}

TEST_F(ToastTest, ASelfTimedToastShowsItsTextAndRemovesItselfASecondAfterItsTime) {
  kit();
  gx::Ref<gx::GameObject> t(load("Pelmora/ToastTimed"));
  auto* control = t->GetComponent<ToastControl>();
  control->setText("");
  control->setTime(1.5f);
  frame();
  EXPECT_EQ(t->findChild("BG/Text")->GetComponent<gx::Text>()->text, ToastControl::emptyText);
  run(2.4f);
  EXPECT_TRUE(t);
  run(0.2f);
  EXPECT_FALSE(t);

  gx::Ref<gx::GameObject> closed(load("Pelmora/ToastTimed"));
  closed->GetComponent<ToastControl>()->setText("Saved");
  frame();
  EXPECT_EQ(closed->findChild("BG/Text")->GetComponent<gx::Text>()->text, "Saved");
  closed->GetComponent<ToastControl>()->onClose();
  run(0.9f);
  EXPECT_TRUE(closed);
  run(0.2f);
  EXPECT_FALSE(closed);
}
