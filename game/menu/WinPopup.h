// The win pop-up: names the level, plays the win sound and effect, asks for a store review, opens the rank list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/review/ReviewService.h"

namespace gx {
class Button;
class ParticleSystem;
class Text;
}  // namespace gx

namespace gravenix {

class WinPopup : public gx::Component {
 public:
  gx::Ref<gx::Button> btnNext;
  gx::Ref<gx::Text> text;
  gx::Ref<gx::ParticleSystem> effect;

  void OnEnable() override;
  void onShowRanking();

  // Seconds from showing until the card's buttons have arrived; a review sheet waits for them.
  static constexpr float kSettleSeconds = 1.2f;

  // The congratulation line for a level index: the caption word, a space, the level number from 1.
  static std::string caption(int cLevel);

 private:
  void requestReview();
  gx::Routine launchWhenSettled(gx::ReviewInfo info);
  double shownAt_ = 0;
};

}  // namespace gravenix
