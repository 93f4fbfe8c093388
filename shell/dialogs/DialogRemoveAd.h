// The remove-ads dialog: shown from its template, with no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class DialogRemoveAd : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Prefads/UI/DialogRemoveAd";
  static constexpr const char* kName = "DialogRemoveAd";
  static void Show();
  // The template's close button.
  void Close();
};

}  // namespace gravenix
