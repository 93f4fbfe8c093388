// The floating text's own behaviour: its style, its label and the pop-and-rise that returns it to its pool.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace gravenix {

class CritTextControler : public gx::Component {
 public:
  gx::Color normal{1, 1, 1, 1};
  gx::Color crit{1, 0.3f, 0.2f, 1};
  gx::Ref<gx::Text> text;
  int type = 0;

  // Stores the style code and colours the label: 1 is a critical hit, anything else normal.
  void setColor(int type);
  void setText(const std::string& txt);

  // Styles 2 and 3 pop larger than the others.
  static float startScale(int type);
  static float endScale(int type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  gx::Tween shrink_, rise_;
};

}  // namespace gravenix
