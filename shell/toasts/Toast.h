// Short self-vanishing messages over the scene: plain, coloured, two-line, and a floating signed number.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gx {
class GameObject;
}

namespace gravenix {

class Toast {
 public:
  // How far the toasts already on screen move down (world units) to make room for a new one.
  static constexpr float shiftOneLine = 0.35f;
  static constexpr float shiftTwoRow = 0.8f;
  static constexpr float fadeTime = 0.5f;
  static constexpr float showTime = 3.f;
  static constexpr float infoRise = 50.f;
  static constexpr float infoTime = 1.f;
  static constexpr gx::Color infoPositive{1, 0.92156863f, 0.015686275f, 1};
  static constexpr gx::Color infoNegative{1, 0, 0, 1};

  // One line for 3 s then a 0.5 s fade, on game time; pooled when the scene has pools.
  static void show(const std::string& str, gx::Color color = gx::Color::white());
  // One line with its own text and background colours, on screen for duration (the last 0.5 s fading).
  static void showToast2(const std::string& content, gx::Color color_text, gx::Color color_bg, float duration);
  // Title and content; the close button, when shown, removes the toast at once.
  static void showToastTwoRow(const std::string& title, const std::string& content, gx::Color color_title,
                              gx::Color color_content, float duration, bool isShowClose);
  // A signed number rising from a world position for 1 s of real time.
  static void showInfo(gx::Vec3 pos, int value);

 private:
  // Moves every direct child of the UI root tagged as a toast down by dy world units.
  static void shiftDown(gx::GameObject* uiRoot, float dy);
  // Fades the toast's group out after delay, then runs done; the fade belongs to the toast.
  static void fadeOut(gx::GameObject* toast, float delay, bool resetOpacity, bool pooled);
  static float delayBeforeFade(float duration, const char* who);
};

}  // namespace gravenix
