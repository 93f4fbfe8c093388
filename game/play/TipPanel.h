// The hint panel: asks whether to spend a hint, then takes the first non-key block off the board.
#pragma once

#include "engine/core/Component.h"

namespace gx {
class Text;
class Button;
}  // namespace gx

namespace gravenix {

class TipPanel : public gx::Component {
 public:
  bool canTick = true;
  gx::Ref<gx::GameObject> bg;
  int n = 0;
  bool isShowed = false;
  bool canShow = true;
  bool isOpenStore = false;
  gx::Ref<gx::Text> lb_notip;
  gx::Ref<gx::Button> btnYes;
  gx::Ref<gx::Button> btnNo;
  float startX = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void showTipPanel();
  void yesHandler();
  void noHandler();
  void buyNow();
  void showOrHideTipPanel();
  void showTip();
  void OnShowCompleted();
  void OnHideCompleted();
  void checkUI();

 private:
  void pushBackKey();
  bool ownsLock_ = false;  // the board is locked by this panel (shown or sliding), not by a win or a slide
};

}  // namespace gravenix
