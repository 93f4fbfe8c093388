// The frame's keyboard, mouse and touch state, fed from SDL events by the app loop or by the driver.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace gx {

// Events arriving between frames take effect at the start of the next frame's input phase. A press
// and release that arrive together are spread over two frames, so neither is lost.
class Input {
 public:
  // The primary pointer (mouse, first finger, or the driver) in screen pixels, bottom-left origin.
  static Vec3 mousePosition();
  static Vec2 mouseDelta();
  // Wheel or trackpad scrolling this frame, in notches (y positive away from the user).
  static Vec2 mouseScrollDelta();
  static void injectScroll(Vec2 notches);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  // A copy of the i-th touch; a default touch (logged) when out of range.
  static Touch GetTouch(int i);
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKey();
  static bool anyKeyDown();
  // Text typed during this frame (UTF-8).
  static const std::string& inputString();

  // The primary pointer in window pixels, top-left origin.
  static Vec2 pointerWindowPosition();
  static bool pointerDown();
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
  static int pointerId();

  // Feeding. Returns true when the event is an input event.
  static bool handleEvent(const SDL_Event& e);
  // Window points to drawing pixels (high-density displays); set by the renderer.
  static void setWindowScale(float s);
  // The driver: press, move or release the primary pointer at a window pixel (top-left origin).
  static void injectPointer(Vec2 windowTopLeft, bool down);
  static void injectKey(KeyCode k, bool down);
  static void injectText(const std::string& utf8);

  // Applies queued events; the input system calls this first in every frame.
  static void beginFrame();
  // Forgets every held key, touch and queued event.
  static void clear();
};

}  // namespace gx
