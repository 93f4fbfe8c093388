// Easing curves shared by both tween styles, and the names data files use for them.
#pragma once

#include <optional>
#include <string_view>

namespace gx {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
};

enum class LoopType { Restart, Yoyo };

// Maps normalised time to eased progress. Back and elastic curves leave [0, 1] on purpose.
class Easing {
 public:
  // overshoot is the back curves' s (1.70158 gives a 10% overshoot).
  static float evaluate(Ease e, float t, float overshoot = 1.70158f);
  // "easeOutQuad", "OutQuad", "outquad" and "linear" all name a curve; nullopt for unknown names.
  static std::optional<Ease> fromName(std::string_view name);
};

}  // namespace gx
