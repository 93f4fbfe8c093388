// Tests for button clicks: interactable state, canvas groups, owned listeners, data bindings, pressed look.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

// Counts the named messages it receives, as a screen script bound in data would.
class MessageSink : public Component {
 public:
  // Calls in order, each written as name(argument), so one comparison checks the method, the
  // argument and the count.
  std::vector<std::string> got;
};
GX_REGISTER(MessageSink) {
  t.method("OnOk", [](MessageSink& s, const std::string& arg) { s.got.push_back("OnOk(" + arg + ")"); });
}

// Destroys its victim at once when data calls it, as a close button's handler might.
class Wrecker : public Component {
 public:
  // A Ref, so a second Wreck finds it empty and does nothing instead of destroying the object
  // twice.
  Ref<GameObject> victim;
};
GX_REGISTER(Wrecker) {
  t.method("Wreck", [](Wrecker& w, const std::string&) {
    if (GameObject* v = w.victim.get()) DestroyImmediate(v);
  });
}

// Builds a 300 x 120 button under a holder in a fresh UI scene, with one listener that counts
// clicks. The holder is both the parent, where a canvas group can be added, and the owner of that
// listener.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data bindings and SendMessage find a method by its name, so the types must be registered
    // before a test sends them anything.
    registerType<MessageSink>("MessageSink");
    registerType<Wrecker>("Wrecker");
    canvas = testing::freshUiScene();
    clicks = 0;
    holder = GameObject::create("holder", canvas);
    holder->AddComponent<RectTransform>();
    GameObject* b = GameObject::create("play", holder);
    b->AddComponent<RectTransform>()->sizeDelta = {300, 120};
    image = b->AddComponent<Image>();
    button = b->AddComponent<Button>();
    button->onClick.addListener(*holder, [this] { ++clicks; });
    // One frame before the test begins, so the button is laid out when the first tap looks for it.
    step();
  }
  // Listeners capture the fixture; nothing may call them once it is gone.
  void TearDown() override { Engine::reset(); }
  static void step() { Engine::get().step(1.f / 60); }
  // Press and release each get their own frame, so the button sees the pointer go down and then
  // up. The default point is the middle of the 720 x 1280 screen, where the button sits.
  static void tap(Vec2 at = {360, 640}) {
    Input::injectPointer(at, true);
    step();
    Input::injectPointer(at, false);
    step();
  }
  GameObject* canvas = nullptr;
  GameObject* holder = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, TapClicksOnce) {
  tap();
  EXPECT_EQ(clicks, 1);
  tap({10, 10});  // elsewhere
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableIgnoresTaps) {
  struct Case {
    const char* what;
    bool interactable, groupInteractable;
    int expected;
  };
  for (Case c : {Case{"interactable", true, true, 1}, Case{"switched off", false, true, 0},
                 Case{"group switched off", true, false, 0}}) {
    SetUp();
    button->interactable = c.interactable;
    // The group sits on the parent, so switching it off has to reach the button below it.
    holder->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    tap();
    EXPECT_EQ(clicks, c.expected) << c.what;
    // A click sent as a message obeys the same checks as a tap. It doubles the count when clicks
    // are allowed (1 to 2) and leaves it at 0 when they are not.
    SendMessage(button->gameObject(), "Click");
    EXPECT_EQ(clicks, c.expected * 2) << c.what << " (by message)";
  }
}

TEST_F(ButtonTest, ListenerOfADestroyedOwnerNeverRuns) {
  GameObject* screen = GameObject::create("screen");
  auto* owner = screen->AddComponent<MessageSink>();
  int ownedRuns = 0;
  button->onClick.addListener(*owner, [&] { ++ownedRuns; });
  tap();
  EXPECT_EQ(ownedRuns, 1);
  // The owner is a component on another object, so the button itself stays. Destroy takes effect
  // during the next step, which is why a frame runs before the second tap.
  Destroy(screen);
  step();
  tap();
  EXPECT_EQ(ownedRuns, 1);
  EXPECT_EQ(clicks, 2);  // listeners of other owners keep running
}

TEST_F(ButtonTest, RemovingListeners) {
  int other = 0;
  int id = button->onClick.addListener(*holder, [&] { ++other; });
  button->onClick.removeListener(id);
  tap();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(clicks, 1);
  // This also removes the fixture's own listener, so clicks stays at 1 after another tap.
  button->onClick.removeAllListeners();
  tap();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenerRemovingAnotherDuringTheClickStopsIt) {
  int second = 0, secondId = 0;
  // Captures secondId by reference because the id is known only after the next line. Listeners run
  // in the order they were added, so this one removes the second before its turn comes.
  button->onClick.addListener(*holder, [&] { button->onClick.removeListener(secondId); });
  secondId = button->onClick.addListener(*holder, [&] { ++second; });
  tap();
  EXPECT_EQ(second, 0);
}

TEST_F(ButtonTest, AHandlerThatDestroysTheButtonAtOnceEndsTheClick) {
  struct Case {
    const char* what;
    bool byBinding;
  };
  for (Case c : {Case{"a listener", false}, Case{"a binding", true}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The handlers belong to a separate object that outlives the button, so whatever stops the
    // click is the loss of the button and not the loss of a listener's owner.
    GameObject* screen = GameObject::create("screen");
    auto* wrecker = screen->AddComponent<Wrecker>();
    wrecker->victim = button->gameObject();
    if (c.byBinding) {
      // The second binding is read after the first has destroyed the button, and the event with it.
      button->onClick.persistent.push_back({screen, "Wreck", ""});
      button->onClick.persistent.push_back({screen, "Wreck", ""});
    } else {
      button->onClick.addListener(*screen, [wrecker] { DestroyImmediate(wrecker->victim.get()); });
    }
    int after = 0;
    button->onClick.addListener(*screen, [&after] { ++after; });
    Ref<Button> ref(button);
    tap();
    EXPECT_FALSE(ref);
    // In the listener case the fixture's listener was added first and has already counted when the
    // button is destroyed.
    EXPECT_EQ(clicks, c.byBinding ? 0 : 1);  // bindings run before listeners
    EXPECT_EQ(after, 0);                     // an event that is gone calls nobody else
    // A tap where the button used to be, with nothing left to receive it.
    tap();
  }
}

TEST_F(ButtonTest, BindingsFromDataSendTheirMessage) {
  Prefab p;
  p.path = "test/dialog";
  // The target "." stands for the root of the prefab, not for the button that holds the binding,
  // so the message goes to the dialog.
  p.data = Json::parse(R"({"name":"dialog","components":[{"type":"RectTransform"}],"children":[
    {"name":"ok","components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":".","method":"OnOk","arg":"7"}]}]}]})");
  // Hides the fixture's button, which lies at the same place in the middle of the screen and could
  // take the tap.
  canvas->transform().Find("holder")->gameObject().SetActive(false);
  GameObject* dialog = Instantiate(p, canvas);
  // The receiver is added after the dialog was built: the binding holds the object and a method
  // name, and the component is looked up when the click happens.
  auto* sink = dialog->AddComponent<MessageSink>();
  step();
  tap();
  EXPECT_EQ(sink->got, (std::vector<std::string>{"OnOk(7)"}));
}

TEST_F(ButtonTest, PressedLookTintsWhileHeldWithoutTouchingTheColour) {
  image->setColor({0.2f, 0.4f, 1, 1});
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->pressedScale = 0.9f;
  Input::injectPointer({360, 640}, true);
  step();
  // The pressed look lives in stateTint, apart from the image's own colour, so releasing the
  // button has nothing to restore and a colour set by the game is kept.
  EXPECT_EQ(image->stateTint, button->pressedColor);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 1, 1}));
  EXPECT_NEAR(button->transform().localScale().x, 0.9f, 1e-6);
  Input::injectPointer({360, 640}, false);
  step();
  EXPECT_NE(image->stateTint, button->pressedColor);
  EXPECT_EQ(button->transform().localScale(), Vec3::one());
  button->interactable = false;
  // The disabled tint appears on the next frame without any pointer input.
  step();
  EXPECT_EQ(image->stateTint, button->disabledColor);
}

}  // namespace
}  // namespace gx
