// Tests for routing the primary pointer: UI before world, topmost first, groups letting hits through,
// presses owned until release, clicks and drags, and frame timing of injected input.
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/DragPolicy.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gx {
namespace {

std::vector<std::string> gLog;

class Recorder : public Component {
 public:
  bool handler = true;
  bool receivesPointer() const override { return handler; }
  void OnPointerDown(const PointerEvent&) override { rec("down"); }
  void OnPointerUp(const PointerEvent&) override { rec("up"); }
  void OnPointerClick(const PointerEvent&) override { rec("click"); }
  void OnPointerEnter(const PointerEvent&) override { rec("enter"); }
  void OnPointerExit(const PointerEvent&) override { rec("exit"); }
  void OnBeginDrag(const PointerEvent&) override { rec("beginDrag"); }
  void OnDrag(const PointerEvent&) override { rec("drag"); }
  void OnEndDrag(const PointerEvent&) override { rec("endDrag"); }
  void OnMouseDown() override { rec("mouseDown"); }
  void OnMouseDrag() override { rec("mouseDrag"); }
  void OnMouseUp() override { rec("mouseUp"); }
  void OnMouseUpAsButton() override { rec("mouseUpAsButton"); }
  void OnMouseEnter() override { rec("mouseEnter"); }
  void OnMouseExit() override { rec("mouseExit"); }

 private:
  void rec(const char* what) { gLog.push_back(name() + ":" + what); }
};

// Destroys its victim (its own object unless told otherwise) at once from one chosen hook.
class Destroyer : public Component {
 public:
  std::string when;  // "up", "exit" or "mouseUp"
  Ref<GameObject> victim;
  bool receivesPointer() const override { return true; }
  void OnPointerUp(const PointerEvent&) override { hit("up"); }
  void OnPointerExit(const PointerEvent&) override { hit("exit"); }
  void OnMouseUp() override { hit("mouseUp"); }

 private:
  void hit(const char* hook) {
    if (when == hook) DestroyImmediate(victim ? victim.get() : gameObject());
  }
};

class PointerRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Screen::setSize(720, 1280);
    gLog.clear();
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    cam = c->AddComponent<Camera>();
    square = std::make_shared<Sprite>();
    square->path = "test/square";
    square->pixelWidth = square->pixelHeight = 100;
    canvas = GameObject::create("Canvas");
    canvas->AddComponent<Canvas>();
    step();
  }

  GameObject* sprite(const std::string& name, Vec3 pos, int order = 0) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(pos);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = square;
    sr->sortingOrder = order;
    g->AddComponent<Recorder>();
    return g;
  }
  // A UI panel of the given size in reference pixels, centred at an offset from the screen centre.
  GameObject* panel(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr, bool handler = true) {
    GameObject* g = GameObject::create(name, parent ? parent : canvas);
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(at);
    g->AddComponent<Image>();
    g->AddComponent<Recorder>()->handler = handler;
    return g;
  }
  Vec2 windowOf(Vec3 world) { return cam->WorldToWindowPoint(world); }
  static void step() { Engine::get().step(1.f / 60); }
  static void press(Vec2 w) {
    Input::injectPointer(w, true);
    step();
  }
  static void move(Vec2 w) {
    Input::injectPointer(w, true);
    step();
  }
  static void release(Vec2 w) {
    Input::injectPointer(w, false);
    step();
  }
  // Only the pointer's presses, drags and releases, without hover noise.
  static std::vector<std::string> presses() {
    std::vector<std::string> out;
    for (auto& s : gLog)
      if (s.find("nter") == std::string::npos && s.find("xit") == std::string::npos) out.push_back(s);
    return out;
  }
  using Lines = std::vector<std::string>;

  Camera* cam = nullptr;
  GameObject* canvas = nullptr;
  std::shared_ptr<Sprite> square;
};

TEST_F(PointerRoutingTest, UiIsHitBeforeTheWorldObjectBehindIt) {
  sprite("block", {0, 0, 0});
  panel("card", {0, 0}, {200, 200});
  press({360, 640});
  release({360, 640});
  EXPECT_EQ(presses(), (Lines{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerRoutingTest, TopmostFirstInUiAndInTheWorld) {
  panel("under", {0, 300}, {200, 200});
  panel("over", {0, 300}, {200, 200});  // later sibling draws on top
  sprite("far", {0, -3, 5});
  sprite("near", {0, -3, 1});
  sprite("low", {2, -3, 0}, 0);
  sprite("high", {2, -3, 9}, 1);  // a higher sorting order wins over z
  EXPECT_EQ(UiQuery::hitTest({360, 340})->name(), "over");
  EXPECT_EQ(UiQuery::hitTest(windowOf({0, -3, 0}))->name(), "near");
  EXPECT_EQ(UiQuery::hitTest(windowOf({2, -3, 0}))->name(), "high");
  EXPECT_EQ(UiQuery::hitTest({5, 5}), nullptr);
}

TEST_F(PointerRoutingTest, GroupsAndRaycastTargetsLetPressesThrough) {
  struct Case {
    const char* what;
    bool blocks, raycastTarget;
    const char* expected;
  };
  const Case cases[] = {
      {"blocking panel", true, true, "card:down"},
      {"group not blocking raycasts", false, true, "block:mouseDown"},
      {"image not a raycast target", true, false, "block:mouseDown"},
  };
  for (auto& c : cases) {
    SetUp();
    sprite("block", {0, 0, 0});
    GameObject* holder = GameObject::create("holder", canvas);
    holder->AddComponent<RectTransform>();
    holder->AddComponent<CanvasGroup>()->blocksRaycasts = c.blocks;
    GameObject* card = panel("card", {0, 0}, {200, 200}, holder);
    card->GetComponent<Image>()->raycastTarget = c.raycastTarget;
    press({360, 640});
    release({360, 640});
    ASSERT_FALSE(presses().empty()) << c.what;
    EXPECT_EQ(presses().front(), c.expected) << c.what;
  }
}

TEST_F(PointerRoutingTest, HitsWalkUpToTheFirstHandler) {
  GameObject* card = panel("card", {0, 0}, {300, 300});
  GameObject* icon = panel("icon", {0, 0}, {50, 50}, card, /*handler=*/false);
  (void)icon;
  press({360, 640});
  release({360, 640});
  EXPECT_EQ(presses(), (Lines{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerRoutingTest, DecorationsOverAWorldObjectPassPressesToIt) {
  GameObject* block = sprite("block", {0, 0, 0});
  GameObject* icon = GameObject::create("icon", block);
  auto* sr = icon->AddComponent<SpriteRenderer>();
  sr->sprite = square;
  sr->sortingOrder = 3;                               // drawn over the block
  GameObject* badge = sprite("badge", {0, 0, 0}, 5);  // its own object with a behaviour: it takes presses
  badge->SetActive(false);
  press({360, 640});
  release({360, 640});
  EXPECT_EQ(presses(), (Lines{"block:mouseDown", "block:mouseUp", "block:mouseUpAsButton"}));
  badge->SetActive(true);
  EXPECT_EQ(UiQuery::hitTest({360, 640}), badge);
  // A lone sprite without behaviours still reports itself.
  GameObject* bare = GameObject::create("bare");
  bare->transform().setPosition({2, 2, 0});
  bare->AddComponent<SpriteRenderer>()->sprite = square;
  EXPECT_EQ(UiQuery::hitTest(windowOf({2, 2, 0})), bare);
}

TEST_F(PointerRoutingTest, WorldPressOwnsDragsAndReleaseEvenOffTheObject) {
  GameObject* block = sprite("block", {0, 0, 0});
  sprite("other", {2, 0, 0});
  press(windowOf({0, 0, 0}));
  move(windowOf({1, 0, 0}));  // off the block, over nothing
  move(windowOf({2, 0, 0}));  // over the other sprite
  release(windowOf({2, 0, 0}));
  EXPECT_EQ(presses(), (Lines{"block:mouseDown", "block:mouseDrag", "block:mouseDrag", "block:mouseUp"}));
  EXPECT_EQ(InputSystem::get().pressedWorld(), nullptr);
  (void)block;
  // Hover still follows the pointer while the block is held.
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "other:mouseEnter"), gLog.end());
}

TEST_F(PointerRoutingTest, ReleaseOverThePressedObjectIsAButtonPress) {
  sprite("block", {0, 0, 0});
  press(windowOf({0, 0, 0}));
  step();
  release(windowOf({0.3f, 0.3f, 0}));
  EXPECT_EQ(presses(), (Lines{"block:mouseDown", "block:mouseDrag", "block:mouseUp", "block:mouseUpAsButton"}));
}

TEST_F(PointerRoutingTest, UiClickNeedsReleaseOnThePressedObject) {
  panel("a", {-200, 0}, {100, 100});
  panel("b", {200, 0}, {100, 100});
  press({160, 640});
  release({560, 640});
  EXPECT_EQ(presses(), (Lines{"a:down", "a:up"}));
}

TEST_F(PointerRoutingTest, DragsGoToTheHandlerThatTakesThem) {
  GameObject* list = panel("list", {0, 0}, {600, 600});
  // A press handler that passes drags on, as a button inside a scroll view does.
  class ClickOnly : public Recorder, public DragPolicy {
   public:
    bool handlesDrag() const override { return false; }
  };
  GameObject* item = GameObject::create("item", list);
  item->AddComponent<RectTransform>()->sizeDelta = {200, 100};
  item->AddComponent<Image>();
  item->AddComponent<ClickOnly>();
  press({360, 640});
  move({360, 600});  // 40 px: past the drag threshold
  move({360, 560});
  release({360, 560});
  EXPECT_EQ(presses(), (Lines{"item:down", "item:up", "list:beginDrag", "list:drag", "list:endDrag"}));
}

TEST_F(PointerRoutingTest, SmallMovesStayAClick) {
  panel("card", {0, 0}, {200, 200});
  press({360, 640});
  move({364, 643});
  release({364, 643});
  EXPECT_EQ(presses(), (Lines{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerRoutingTest, AHandlerThatDestroysAnObjectAtOnceEndsItsEvents) {
  struct Case {
    const char* what;
    bool world;
    const char* hook;
    bool otherVictim;  // the handler destroys the object under the pointer instead of its own
    Lines expected;
  };
  const Case cases[] = {
      {"ui release destroys the pressed object", false, "up", false, {"card:down", "card:up"}},
      {"world release destroys the pressed object", true, "mouseUp", false, {"block:mouseDown", "block:mouseUp"}},
      {"leaving one panel destroys the one now under the pointer",
       false,
       "exit",
       true,
       {"card:down", "card:beginDrag", "card:up", "card:endDrag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GameObject* target = c.world ? sprite("block", {0, 0, 0}) : panel("card", {0, 0}, {200, 200});
    Vec2 at = c.world ? windowOf({0, 0, 0}) : Vec2{360, 640};
    GameObject* other = c.otherVictim ? panel("other", {0, -400}, {200, 200}) : nullptr;
    auto* d = target->AddComponent<Destroyer>();
    d->when = c.hook;
    d->victim = other;
    Ref<GameObject> gone(other ? other : target);
    press(at);
    if (other) move({360, 1040});  // onto the other panel while held
    release(other ? Vec2{360, 1040} : at);
    EXPECT_FALSE(gone);
    EXPECT_EQ(presses(), c.expected);
    for (auto& line : gLog) EXPECT_EQ(line.rfind("other:", 0), std::string::npos) << line;
    press({5, 5});  // the next press finds nothing stale
    release({5, 5});
  }
}

TEST_F(PointerRoutingTest, HoverEntersAndExits) {
  panel("card", {0, 0}, {200, 200});
  Input::injectPointer({360, 640}, false);  // moving with the button up
  step();
  step();
  Input::injectPointer({10, 10}, false);
  step();
  EXPECT_EQ(gLog, (Lines{"card:enter", "card:exit"}));
}

TEST_F(PointerRoutingTest, ALiftedFingerStopsHovering) {
  panel("card", {0, 0}, {200, 200});
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  Input::handleEvent(e);
  step();
  e.type = SDL_FINGERUP;
  Input::handleEvent(e);
  step();
  step();
  EXPECT_EQ(gLog, (Lines{"card:enter", "card:down", "card:up", "card:click", "card:exit"}));
}

TEST_F(PointerRoutingTest, ShownMeansActiveVisibleAndOnScreen) {
  GameObject* card = panel("card", {0, 0}, {200, 200});
  EXPECT_TRUE(UiQuery::isShown(*card));
  card->GetComponent<Image>()->setAlpha(0);
  EXPECT_FALSE(UiQuery::isShown(*card));
  card->GetComponent<Image>()->setAlpha(1);
  card->GetComponent<RectTransform>()->setAnchoredPosition({2000, 0});
  EXPECT_FALSE(UiQuery::isShown(*card));
  card->GetComponent<RectTransform>()->setAnchoredPosition({0, 0});
  canvas->AddComponent<CanvasGroup>()->setAlpha(0);
  EXPECT_FALSE(UiQuery::isShown(*card));
  canvas->GetComponent<CanvasGroup>()->setAlpha(1);
  card->SetActive(false);
  EXPECT_FALSE(UiQuery::isShown(*card));
}

TEST_F(PointerRoutingTest, PressAndReleaseInOneBatchSpanTwoFrames) {
  Input::injectPointer({100, 100}, true);
  Input::injectPointer({100, 100}, false);
  step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vec3{100, 1180, 0}));
}

TEST_F(PointerRoutingTest, BackKeyIsEscapeForOneFrame) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  EXPECT_TRUE(Input::handleEvent(e));
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  e.type = SDL_KEYUP;
  Input::handleEvent(e);
  step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());

  Input::injectKey(KeyCode::Escape, true);
  Input::injectKey(KeyCode::Escape, false);
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// Either hand's modifier is the one modifier; one held before the window had focus is read from the key
// it comes with, and one let go meanwhile is let go with it.
TEST_F(PointerRoutingTest, ModifiersAreKeysAndFollowTheKeysTheyComeWith) {
  auto key = [](Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Input::handleEvent(e);
  };
  key(SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL);
  step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Control));
  key(SDL_KEYDOWN, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT);
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
  EXPECT_TRUE(Input::GetKey(KeyCode::Shift)) << "the shift held before focus";
  EXPECT_TRUE(Input::GetKey(KeyCode::Control));
  key(SDL_KEYUP, SDLK_z);
  key(SDL_KEYDOWN, SDLK_y, KMOD_NONE);
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Y));
  EXPECT_FALSE(Input::GetKey(KeyCode::Control)) << "its release was missed";
  EXPECT_FALSE(Input::GetKey(KeyCode::Shift));
  key(SDL_KEYDOWN, SDLK_F11);
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
}

TEST_F(PointerRoutingTest, FingersAreTouchesAndTheFirstIsThePointer) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Input::handleEvent(e);
  };
  sprite("block", {0, 0, 0});
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
  step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{72, 1152}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  finger(SDL_FINGERMOTION, 77, 0.55f, 0.5f);
  step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 36, 1e-3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  finger(SDL_FINGERUP, 77, 0.55f, 0.5f);
  step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, logged
  EXPECT_EQ(presses(), (Lines{"block:mouseDown", "block:mouseDrag", "block:mouseUp", "block:mouseUpAsButton"}));
}

TEST_F(PointerRoutingTest, DriverQueriesGiveWindowRectanglesAndTexts) {
  GameObject* card = panel("card", {100, 200}, {200, 100});
  auto r = UiQuery::screenRectOf(*card);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (PixelRect{360, 390, 560, 490}));
  GameObject* block = sprite("block", {1, 1, 0});
  r = UiQuery::screenRectOf(*block);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (PixelRect{410, 490, 510, 590}));
  GameObject* empty = GameObject::create("empty");
  EXPECT_FALSE(UiQuery::screenRectOf(*empty));
  EXPECT_FALSE(UiQuery::textOf(*empty));
}

TEST_F(PointerRoutingTest, LetterboxBarsHitNothing) {
  Screen::setSize(1000, 1000);
  panel("full", {0, 0}, {720, 1280});
  EXPECT_EQ(UiQuery::hitTest({100, 500}), nullptr);  // in the left bar
  EXPECT_NE(UiQuery::hitTest({500, 500}), nullptr);
  Screen::setSize(720, 1280);
}

// A resting pointer hovers over what the last drawn frame showed: whatever slides under it, away from
// it, or is taken from over it (a destroyed object hears no exit), with the pointer still, is entered
// and left as when each frame picks afresh; a change made between two frames shows in the drawing of
// the next one, so it is given a second frame.
TEST_F(PointerRoutingTest, AStillPointerFollowsWhatMovesUnderIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  struct Case {
    const char* what;
    bool drawn;  // with a renderer drawing each frame, or picking afresh without one
  };
  for (const Case& c : {Case{"drawn", true}, Case{"not drawn", false}}) {
    SCOPED_TRACE(c.what);
    if (!c.drawn) Renderer2D::get().shutdown();
    gLog.clear();
    GameObject* card = panel("card", {-250, 0}, {100, 100});
    Input::injectPointer({360, 640}, false);  // rests at the centre from here on
    step();
    step();
    EXPECT_EQ(gLog, Lines{});
    card->GetComponent<RectTransform>()->setAnchoredPosition({0, 0});
    step();
    step();
    EXPECT_EQ(gLog, (Lines{"card:enter"}));
    // One drawn over it, then taken away again.
    GameObject* cover = panel("cover", {0, 0}, {100, 100});
    step();
    step();
    DestroyImmediate(cover);
    step();
    step();
    card->GetComponent<RectTransform>()->setAnchoredPosition({250, 0});
    step();
    step();
    EXPECT_EQ(gLog, (Lines{"card:enter", "card:exit", "cover:enter", "card:enter", "card:exit"}));
    DestroyImmediate(card);
    step();
  }
}

}  // namespace
}  // namespace gx
