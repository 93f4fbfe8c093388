// The layout pass: canvas placement, anchors following resized parents, fitters and layout groups.
#pragma once

namespace gx {

class GameObject;

class UiLayout {
 public:
  // Lays out every loaded scene, parents before children.
  static void run();
  // Lays out one subtree (after building UI in code, before reading its rectangles).
  static void run(GameObject& root);
};

}  // namespace gx
