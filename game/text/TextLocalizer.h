// Fills the UI text on its object from the game's text table, and again whenever the language changes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"

namespace gravenix {

class TextLocalizer : public gx::Component {
 public:
  std::string key;
  gx::Ref<gx::Text> text;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void refresh();

  gx::Ref<Localization> subscribedTo_;
  int subscription_ = 0;
};

}  // namespace gravenix
