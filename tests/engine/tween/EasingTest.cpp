// Easing curves at hand-computed points, exact ends, and the names data files use.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/tween/Easing.h"

using namespace gx;

namespace {
struct Point {
  Ease ease;
  float t;
  float expected;
};
}  // namespace

// Each row can be worked out by hand. InQuint is 0.5^5 and InExpo is 2^-5, so both give 0.03125.
// InBounce at 0.5 mirrors OutBounce at the same point, 1 - 0.765625 = 0.234375, and InBack mirrors
// OutBack in the same way.
TEST(EasingTest, KnownPoints) {
  const Point cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutBounce, 1 / 2.75f, 1.f},   // first landing
      {Ease::OutBounce, 0.5f, 0.765625f},  // top of the second bounce side
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // past the end
      {Ease::InBack, 0.5f, -0.0876975f},  // behind the start
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.f},         // first crossing of the end value
      {Ease::OutElastic, 0.15f, 1.35355339f},  // first peak: 1 + 2^-1.5
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Easing::evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop walks the enum by number and uses Spring as the last value. A curve declared after
  // Spring would be skipped here, so the bound has to move with the enum.
  for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Easing::evaluate(e, 0), 0, 1e-5f) << "ease " << i;
    EXPECT_NEAR(Easing::evaluate(e, 1), 1, 1e-5f) << "ease " << i;
  }
}

TEST(EasingTest, NamesWithOrWithoutThePrefixInAnyCase) {
  // The prefix is optional but is not a name by itself, so "ease" gives no curve, just as an
  // unknown word or an empty string does.
  const std::pair<const char*, std::optional<Ease>> cases[] = {
      {"linear", Ease::Linear},     {"easeOutQuad", Ease::OutQuad},
      {"OutQuad", Ease::OutQuad},   {"EASEINOUTSINE", Ease::InOutSine},
      {"spring", Ease::Spring},     {"easeOutBounce", Ease::OutBounce},
      {"easeInBack", Ease::InBack}, {"ease", std::nullopt},
      {"bouncy", std::nullopt},     {"", std::nullopt},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(Easing::fromName(name), want) << name;
}
