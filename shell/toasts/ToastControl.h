// A self-timed toast placed in a scene: fills its "BG/Text" labels and removes itself after its time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gravenix {

class ToastControl : public gx::Component {
 public:
  static constexpr const char* emptyText = "nothing to show";

  bool isClosed = false;
  std::string textStr;
  float time = 2;

  // Both take effect only when called before the toast starts.
  void setText(const std::string& str);
  void setTime(float t);
  // The close button's handler: the toast goes 1 s after the press.
  void onClose();

  void Start() override;

 private:
  gx::Routine run();
};

}  // namespace gravenix
