// Questions the test driver asks about objects on screen: where they are and what they say.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"

namespace gx {

class GameObject;

class UiQuery {
 public:
  // The object's rectangle (UI) or drawn bounds (renderers) in window pixels, top-left origin;
  // empty when the object has neither.
  static std::optional<PixelRect> screenRectOf(GameObject& go);
  // The text shown by the object's own Text or input field, else by its first descendant Text.
  static std::optional<std::string> textOf(GameObject& go);
  // The object a press at this window pixel would reach: the UI handler (or the hit UI graphic when
  // none handles it), else the world object; null when the press lands on nothing.
  static GameObject* hitTest(Vec2 window);
  // Whether the object would show anything: active, with an enabled graphic that is not fully
  // faded (own colour and canvas groups), and on screen inside the letterbox.
  static bool isShown(GameObject& go);
};

}  // namespace gx
