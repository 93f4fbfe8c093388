// The little bounce a promotion slot or item plays when its picture changes or it is tapped.
#pragma once

namespace gx {
class GameObject;
}

namespace gravenix {

class PromoAnim {
 public:
  // The object's own animation clip when it has one, else a short punch of its scale on real time.
  static void play(gx::GameObject* go);
};

}  // namespace gravenix
