// Showing the remove-ads dialog where its template puts it.
#include "shell/dialogs/DialogRemoveAd.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "shell/dialogs/DialogSteps.h"

namespace gravenix {

GX_REGISTER(DialogRemoveAd) { t.method("Close", &DialogRemoveAd::Close); }

void DialogRemoveAd::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::AsTemplate, true); }

void DialogRemoveAd::Close() {
  gameObject()->setName(std::string(kName) + " (closing)");
  gx::Destroy(gameObject());
}

}  // namespace gravenix
