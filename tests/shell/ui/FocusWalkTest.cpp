// The keyboard's walk through buttons: reading order and wrap-around, what is skipped, a dialog on top,
// Enter and Space as a click, the arrows in a grid and a scroll view, and a screen's own stops first.
#include "shell/ui/FocusWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "shell/audio/ButtonSound.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/UIControl.h"
#include "tests/engine/ui/UiScene.h"

using namespace gravenix;
using gx::KeyCode;

namespace {

class FocusWalkTest : public ::testing::Test {
 protected:
  gx::GameObject* canvas = nullptr;
  int clicks = 0;
  std::vector<std::string> pressed;

  void SetUp() override {
    canvas = gx::testing::freshUiScene();
    gx::AudioDevice::get().openSilent();
    canvas->AddComponent<UIControl>();
    FocusWalk::resetForTests();
    BackKey::resetForTests();
  }
  void TearDown() override {
    FocusWalk::resetForTests();
    BackKey::resetForTests();
    gx::Engine::reset();
  }
  static void frames(int n = 1) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  static void key(KeyCode k, std::initializer_list<KeyCode> mods = {}) {
    for (KeyCode m : mods) gx::Input::injectKey(m, true);
    gx::Input::injectKey(k, true);
    frames();
    gx::Input::injectKey(k, false);
    for (KeyCode m : mods) gx::Input::injectKey(m, false);
    frames();
  }
  static gx::RectTransform* rect(gx::GameObject* parent, const std::string& name, gx::Vec2 at, gx::Vec2 size) {
    gx::GameObject* g = gx::GameObject::create(name, parent);
    auto* rt = g->AddComponent<gx::RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(at);
    return rt;
  }
  gx::Button* button(gx::GameObject* parent, const std::string& name, gx::Vec2 at, gx::Vec2 size = {200, 80}) {
    gx::GameObject* g = rect(parent, name, at, size)->gameObject();
    g->AddComponent<gx::Image>();
    auto* b = g->AddComponent<gx::Button>();
    b->onClick.addListener(*canvas, [this, name] { pressed.push_back(name); });
    return b;
  }
  static std::string focusedName() {
    gx::GameObject* f = FocusWalk::focused();
    return f ? f->name() : "";
  }
  // The main menu of the tests: two wide buttons, a row of two switches, one button switched off.
  void menu() {
    button(canvas, "play", {0, 300});
    button(canvas, "levels", {0, 150});
    for (auto [name, x] : {std::pair{"music", -150.f}, std::pair{"sound", 150.f}}) {
      gx::GameObject* g = rect(canvas, name, {x, -20}, {100, 100})->gameObject();
      g->AddComponent<gx::Image>();
      g->AddComponent<gx::Toggle>();
    }
    button(canvas, "off", {0, -200})->interactable = false;
    gx::GameObject* hidden = button(canvas, "hidden", {0, -350})->gameObject();
    hidden->SetActive(false);
    frames();
  }
  // A dialog over everything: a shield that takes presses and two buttons, open for the back key.
  gx::GameObject* dialog() {
    gx::GameObject* d = rect(canvas, "dialog", {0, 0}, {720, 1280})->gameObject();
    d->AddComponent<gx::Image>();
    auto* owner = d->AddComponent<gx::CanvasGroup>();
    BackKey::push(owner, [d] { gx::Destroy(d); });
    button(d, "no", {-150, 0}, {200, 80});
    button(d, "yes", {150, 0}, {200, 80});
    frames();
    return d;
  }
};

}  // namespace

TEST_F(FocusWalkTest, TabWalksInReadingOrderRoundBothWaysAndSkipsWhatCannotBePressed) {
  menu();
  EXPECT_EQ(FocusWalk::focused(), nullptr) << "no ring until a key asks for one";
  struct Case {
    bool back;
    const char* expect;
  };
  const Case walk[] = {{false, "play"}, {false, "levels"}, {false, "music"}, {false, "sound"},
                       {false, "play"}, {true, "sound"},   {true, "music"},  {true, "levels"}};
  for (const Case& c : walk) {
    key(KeyCode::Tab, c.back ? std::initializer_list<KeyCode>{KeyCode::Shift} : std::initializer_list<KeyCode>{});
    EXPECT_EQ(focusedName(), c.expect) << (c.back ? "Shift+Tab" : "Tab");
    EXPECT_EQ(FocusRing::shownOn(), FocusWalk::focused()) << "the ring stands on the focused button";
    ASSERT_NE(FocusRing::ring(), nullptr);
    EXPECT_EQ(FocusRing::ring()->parent(), FocusWalk::focused());
  }
  // Switched off while focused (by code or a canvas group): the ring goes, the walk skips it.
  gx::GameObject::Find("levels")->GetComponent<gx::Button>()->interactable = false;
  frames();
  EXPECT_EQ(FocusWalk::focused(), nullptr);
  EXPECT_EQ(FocusRing::ring(), nullptr);
  gx::GameObject::Find("music")->AddComponent<gx::CanvasGroup>()->interactable = false;
  std::vector<std::string> names;
  for (gx::GameObject* g : FocusWalk::reachable()) names.push_back(g->name());
  EXPECT_EQ(names, (std::vector<std::string>{"play", "sound"}));
}

TEST_F(FocusWalkTest, ADialogOnTopTakesTheWalkAndNothingBehindItIsReached) {
  menu();
  key(KeyCode::Tab);
  key(KeyCode::Tab);
  ASSERT_EQ(focusedName(), "levels");
  gx::GameObject* d = dialog();
  EXPECT_EQ(FocusWalk::focused(), nullptr) << "the button behind the dialog lost the ring";
  for (const char* expect : {"no", "yes", "no"}) {
    key(KeyCode::Tab);
    EXPECT_EQ(focusedName(), expect);
  }
  key(KeyCode::LeftArrow);
  EXPECT_EQ(focusedName(), "no") << "nothing further left";
  key(KeyCode::RightArrow);
  EXPECT_EQ(focusedName(), "yes");
  gx::Ref<gx::GameObject> open(d);
  key(KeyCode::Escape);
  frames();
  EXPECT_FALSE(open) << "the back key closes the dialog as before";
  EXPECT_EQ(FocusWalk::focused(), nullptr);
  key(KeyCode::Tab);
  EXPECT_EQ(focusedName(), "play") << "closed, the menu is walked again from its top";
}

TEST_F(FocusWalkTest, EnterAndSpacePressTheFocusedButtonAsAClickDoesSoundIncluded) {
  menu();
  gx::GameObject* play = gx::GameObject::Find("play");
  auto* sound = play->AddComponent<ButtonSound>();
  sound->audioList = {gx::Resources::loadAudio("sound/click")};
  frames();
  key(KeyCode::Return);
  EXPECT_TRUE(pressed.empty()) << "Enter with no focus presses nothing";
  key(KeyCode::Tab);
  key(KeyCode::Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"play"});
  ASSERT_TRUE(sound->audioSource) << "the click's sound played";
  EXPECT_TRUE(sound->audioSource->isPlaying());
  key(KeyCode::Return, {KeyCode::Alt});
  key(KeyCode::Return, {KeyCode::Control});
  EXPECT_EQ(pressed.size(), 1u) << "Alt+Enter (the full screen) and Ctrl+Enter are not presses";
  key(KeyCode::Space);
  EXPECT_EQ(pressed.size(), 2u);
  // A switch flips as under a click.
  key(KeyCode::Tab);
  key(KeyCode::Tab);
  ASSERT_EQ(focusedName(), "music");
  auto* music = gx::GameObject::Find("music")->GetComponent<gx::Toggle>();
  key(KeyCode::Space);
  EXPECT_TRUE(music->isOn);
  key(KeyCode::Return);
  EXPECT_FALSE(music->isOn);
  // A press of the pointer puts the ring away.
  gx::Input::injectPointer({5, 5}, true);
  frames();
  gx::Input::injectPointer({5, 5}, false);
  frames();
  EXPECT_EQ(FocusWalk::focused(), nullptr);
  EXPECT_EQ(FocusRing::ring(), nullptr);
}

TEST_F(FocusWalkTest, ArrowsMoveInAGridAndBringAButtonScrolledAwayIntoTheView) {
  gx::GameObject* view = rect(canvas, "view", {0, 0}, {600, 400})->gameObject();
  view->AddComponent<gx::Image>();
  view->AddComponent<gx::RectMask2D>();
  auto* scroll = view->AddComponent<gx::ScrollRect>();
  scroll->movementType = gx::MovementType::Clamped;
  gx::RectTransform* content = rect(view, "content", {0, 0}, {600, 1500});
  content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
  content->setAnchoredPosition({0, 0});
  scroll->content = content;
  // Ten rows of three, 150 apart: only the first three rows are in the view.
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 3; ++col) {
      gx::Button* b = button(content->gameObject(), std::to_string(row) + "," + std::to_string(col),
                             {(col - 1) * 180.f, -75.f - 150.f * row}, {120, 120});
      auto* rt = b->GetComponent<gx::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
      rt->setAnchoredPosition({(col - 1) * 180.f, -75.f - 150.f * row});
    }
  frames();
  EXPECT_EQ(FocusWalk::reachable().size(), 30u) << "rows out of the view still count while the view is reached";
  key(KeyCode::DownArrow);
  EXPECT_EQ(focusedName(), "0,0") << "the first arrow shows where the focus is";
  struct Case {
    KeyCode arrow;
    const char* expect;
  };
  const Case moves[] = {{KeyCode::RightArrow, "0,1"}, {KeyCode::RightArrow, "0,2"}, {KeyCode::RightArrow, "0,2"},
                        {KeyCode::DownArrow, "1,2"},  {KeyCode::LeftArrow, "1,1"},  {KeyCode::UpArrow, "0,1"}};
  for (const Case& c : moves) {
    key(c.arrow);
    EXPECT_EQ(focusedName(), c.expect);
  }
  for (int i = 0; i < 9; ++i) key(KeyCode::DownArrow);
  ASSERT_EQ(focusedName(), "9,1");
  frames(2);
  gx::Vec3 b[4], v[4];
  gx::GameObject::Find("9,1")->GetComponent<gx::RectTransform>()->GetWorldCorners(b);
  view->GetComponent<gx::RectTransform>()->GetWorldCorners(v);
  EXPECT_GE(b[0].y, v[0].y) << "the last row scrolled up into the view";
  EXPECT_LE(b[2].y, v[2].y);
  key(KeyCode::Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"9,1"});
}

TEST_F(FocusWalkTest, AScreensOwnStopsComeFirstThenItsButtonsThenRoundAgain) {
  menu();
  // Three stops of its own (the blocks of a board), available while "open" says so.
  struct Stops : gx::Component {
    int at = -1;
    bool open = true;
  };
  auto* stops = canvas->AddComponent<Stops>();
  FocusWalk::setLead(stops, {[stops] { return stops->open; },
                             [stops](bool back) {
                               stops->at += back ? -1 : 1;
                               if (stops->at < -1) stops->at = 2;
                               if (stops->at < 0 || stops->at > 2) {
                                 stops->at = -1;
                                 return false;
                               }
                               return true;
                             }});
  std::vector<std::string> seen;
  for (int i = 0; i < 9; ++i) {
    key(KeyCode::Tab);
    seen.push_back(FocusWalk::focused() ? focusedName() : "stop " + std::to_string(stops->at));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"stop 0", "stop 1", "stop 2", "play", "levels", "music", "sound", "stop 0",
                                            "stop 1"}));
  key(KeyCode::Tab, {KeyCode::Shift});
  key(KeyCode::Tab, {KeyCode::Shift});
  EXPECT_EQ(focusedName(), "sound") << "backwards off the first stop to the last button";
  key(KeyCode::LeftArrow);
  EXPECT_EQ(FocusWalk::focused(), nullptr) << "the arrows are the screen's own: they only take the focus away";
  stops->open = false;
  key(KeyCode::Tab);
  key(KeyCode::Tab);
  EXPECT_EQ(focusedName(), "levels") << "while the screen's stops are covered, Tab walks the buttons alone";
  gx::Destroy(stops);
  frames();
  key(KeyCode::Tab);
  EXPECT_EQ(focusedName(), "music");
}
