// The kit's demo panel: one button per toast, dialog, floating text and the more-apps dialog.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace gravenix {

class TestLib_ToastandDialog : public gx::Component {
 public:
  std::int32_t count = 0;

  void onShowDialogApps();
  void onShowToast();
  void onShowToast2();
  void onShowToastTwoRow();
  void onShowAleart();
  void onShowDialogConfirm();
  void onShowDialogConfirmIcon();
  void onShowDialogConfirmBig();
  void onShowDialogRate();
  void onShowDialogExit();
  void onShowTextCrit(gx::GameObject* go);
};

}  // namespace gravenix
