// Pointer event routing: press, click, hover, drag for UI; down, drag, up, enter, exit for the world.
#include "engine/input/InputSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace gx {

namespace {
// Calls fn on each live, enabled component of an object; safe against components removed on the way.
// Takes a handle, never a pointer: the object may have been destroyed by the handler before this one.
template <class F>
void eachBehaviour(const Ref<GameObject>& target, F&& fn) {
  GameObject* go = target.get();
  if (!go) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
}

bool liveAndActive(GameObject* go) { return go && go->activeInHierarchy() && !go->isPendingDestroy(); }
}  // namespace

InputSystem& InputSystem::get() {
  static InputSystem s;
  return s;
}

void InputSystem::ensureRegistered() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::get().addSystem(&get());
}

void InputSystem::onReset() {
  uiPress_.reset();
  uiDrag_.reset();
  uiEnter_.reset();
  worldPress_.reset();
  worldEnter_.reset();
  dragging_ = eligibleForClick_ = worldHeld_ = uiHeld_ = false;
  PointerPicker::forgetDrawn();
  Input::clear();
}

void InputSystem::onInput() {
  Input::beginFrame();
  dispatch();
}

void InputSystem::dispatch() {
  UiLayout::run();
  Vec2 window = Input::pointerWindowPosition();
  PointerEvent ev;
  ev.position = Camera::WindowToScreen(window);
  Vec2 d = Input::mouseDelta();
  ev.delta = d;
  ev.pressPosition = Camera::WindowToScreen({pressX_, pressY_});
  if (Camera* cam = Camera::main()) ev.worldPosition = cam->WindowToWorldPoint(window);
  ev.pointerId = Input::pointerId();

  // A pointer resting since the last frame was drawn hovers over what that frame showed, hit-tested as
  // it was drawn; presses, releases and the wheel always pick afresh.
  Vec2 wheel = Input::mouseScrollDelta();
  GameObject* drawnUi = nullptr;
  GameObject* drawnWorld = nullptr;
  bool resting = !Input::pointerPressedThisFrame() && !Input::pointerReleasedThisFrame() && wheel.x == 0 &&
                 wheel.y == 0 && PointerPicker::drawnHits(window, Engine::get().time().frameCount, drawnUi, drawnWorld);
  // Every object of this frame is held weakly: any handler below may destroy any of them at once.
  Ref<GameObject> uiHit = resting ? drawnUi : PointerPicker::pickUi(window);
  Ref<GameObject> worldHit =
      uiHit ? nullptr : PointerPicker::worldHandler(resting ? drawnWorld : PointerPicker::pickWorld(window));
  Ref<GameObject> enter = PointerPicker::pressHandler(uiHit.get());
  // A lifted finger hovers over nothing; a mouse keeps hovering where it rests.
  bool hovering = Input::pointerDown() || Input::pointerReleasedThisFrame() || Input::pointerId() < 0;
  Ref<GameObject> hoverUi = hovering ? enter : nullptr;
  Ref<GameObject> hoverWorld = hovering ? worldHit : nullptr;

  if ((wheel.x != 0 || wheel.y != 0) && uiHit)
    for (GameObject* g = uiHit.get(); g; g = g->parent())
      if (auto* sr = g->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) {
        // Wheel up shows what is above: the content moves down.
        sr->scrollBy(Vec2{wheel.x, -wheel.y} * sr->scrollSensitivity);
        break;
      }
  ev.pointerEnter = enter;
  auto fill = [&] {
    ev.pointerPress = uiPress_;
    ev.pointerDrag = uiDrag_;
    ev.dragging = dragging_;
    ev.eligibleForClick = eligibleForClick_;
  };

  // Hover.
  if (uiEnter_ != hoverUi) {
    fill();
    eachBehaviour(uiEnter_, [&](Component& c) { c.OnPointerExit(ev); });
    uiEnter_ = hoverUi;
    eachBehaviour(hoverUi, [&](Component& c) { c.OnPointerEnter(ev); });
  }
  if (worldEnter_ != hoverWorld) {
    eachBehaviour(worldEnter_, [](Component& c) { c.OnMouseExit(); });
    worldEnter_ = hoverWorld;
    eachBehaviour(hoverWorld, [](Component& c) { c.OnMouseEnter(); });
  }

  // Holding: drags go to whoever took the press, wherever the pointer is now.
  if (Input::pointerDown() && !Input::pointerPressedThisFrame()) {
    if (worldHeld_) {
      if (liveAndActive(worldPress_.get())) eachBehaviour(worldPress_, [](Component& c) { c.OnMouseDrag(); });
    }
    if (uiHeld_) {
      float dx = window.x - pressX_, dy = window.y - pressY_;
      float threshold = dragThreshold * Screen::scale();
      if (!dragging_ && uiDrag_ && dx * dx + dy * dy >= threshold * threshold) {
        dragging_ = true;
        if (uiDrag_.get() != uiPress_.get()) {
          // The drag is someone else's (a scroll view around a button): the press is over, no click.
          fill();
          eachBehaviour(uiPress_, [&](Component& c) { c.OnPointerUp(ev); });
          uiPress_.reset();
          eligibleForClick_ = false;
        }
        fill();
        eachBehaviour(uiDrag_, [&](Component& c) { c.OnBeginDrag(ev); });
      } else if (dragging_ && (d.x != 0 || d.y != 0)) {
        fill();
        eachBehaviour(uiDrag_, [&](Component& c) { c.OnDrag(ev); });
      }
    }
  }

  if (Input::pointerPressedThisFrame()) {
    pressX_ = window.x;
    pressY_ = window.y;
    ev.pressPosition = ev.position;
    if (uiHit) {
      uiHeld_ = true;
      uiPress_ = enter;
      uiDrag_ = PointerPicker::dragHandler(uiHit.get());
      dragging_ = false;
      eligibleForClick_ = true;
      fill();
      eachBehaviour(uiPress_, [&](Component& c) { c.OnPointerDown(ev); });
    } else if (worldHit) {
      worldHeld_ = true;
      worldPress_ = worldHit;
      eachBehaviour(worldHit, [](Component& c) { c.OnMouseDown(); });
    }
  }

  if (Input::pointerReleasedThisFrame()) {
    if (uiHeld_) {
      fill();
      // The release handler may destroy the pressed object: the click then goes nowhere.
      Ref<GameObject> press = uiPress_;
      Ref<GameObject> drag = uiDrag_;
      bool click = eligibleForClick_, wasDragging = dragging_;
      eachBehaviour(press, [&](Component& c) { c.OnPointerUp(ev); });
      if (press && click && press == enter) eachBehaviour(press, [&](Component& c) { c.OnPointerClick(ev); });
      if (wasDragging) eachBehaviour(drag, [&](Component& c) { c.OnEndDrag(ev); });
      uiPress_.reset();
      uiDrag_.reset();
      dragging_ = eligibleForClick_ = uiHeld_ = false;
    }
    if (worldHeld_) {
      Ref<GameObject> press = worldPress_;
      eachBehaviour(press, [](Component& c) { c.OnMouseUp(); });
      if (press && press == worldHit) eachBehaviour(press, [](Component& c) { c.OnMouseUpAsButton(); });
      worldPress_.reset();
      worldHeld_ = false;
    }
  }
}

}  // namespace gx
