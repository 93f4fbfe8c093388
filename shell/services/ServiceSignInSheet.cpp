// Delivering the sign-in sheet's choice once and closing the sheet.
#include "shell/services/ServiceSignInSheet.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(ServiceSignInSheet) {}

void ServiceSignInSheet::deliver(bool signIn) {
  if (answered_) return;
  answered_ = true;
  // Moved out first: the answer may open another screen that replaces this one.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(signIn);
}

void ServiceSignInSheet::choose(bool signIn) {
  deliver(signIn);
  if (gameObject()) gx::Destroy(gameObject());
}

void ServiceSignInSheet::OnEnable() {
  // The back key declines, as "Not now" would.
  gx::Ref<ServiceSignInSheet> self(this);
  BackKey::push(this, [self] {
    if (ServiceSignInSheet* d = self.get()) d->choose(false);
  });
}

void ServiceSignInSheet::OnDestroy() { deliver(false); }

}  // namespace gravenix
