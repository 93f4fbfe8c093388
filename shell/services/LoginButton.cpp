// The sign-in button's label and tap.
#include "shell/services/LoginButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "shell/services/GooglePlayGame.h"

namespace gravenix {

GX_REGISTER(LoginButton) {
  t.field("txt", &LoginButton::txt).field("btnLogin", &LoginButton::btnLogin).method("onClick", &LoginButton::onClick);
}

std::string LoginButton::word(const std::string& id) {
  if (auto f = localize) return f(id);
  return gx::Localize::text(id);
}

void LoginButton::Start() { loadUI(); }

void LoginButton::loadUI() {
  bool signedIn = GooglePlayGame::isAuthenticated();
  if (gx::Text* t = txt.get())
    t->setText("Google Play " + word("Login") + ": " + word(signedIn ? "Success" : "Fail") + "!");
  if (gx::Button* b = btnLogin.get()) b->interactable = !signedIn;
}

void LoginButton::onClick() { GooglePlayGame::AuthenticatePlayGame(); }

}  // namespace gravenix
