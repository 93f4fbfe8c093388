// The desktop writes its saved files straight to disk, so there is nothing to sync.
#include "engine/store/BrowserStore.h"

namespace gx {

void BrowserStore::markChanged() {}

void BrowserStore::syncIfChanged() {}

}  // namespace gx
