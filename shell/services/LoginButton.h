// The sign-in button: its label says whether the player is signed in; a tap starts a sign-in.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace gravenix {

class LoginButton : public gx::Component {
 public:
  gx::Ref<gx::Text> txt;
  gx::Ref<gx::Button> btnLogin;

  // Another word lookup in place of the localization package's (tests).
  static inline std::function<std::string(const std::string& word)> localize;

  void Start() override;
  void loadUI();
  void onClick();

  static std::string word(const std::string& id);
};

}  // namespace gravenix
