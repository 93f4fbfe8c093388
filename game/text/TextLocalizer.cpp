// A localized label: removes itself when it has nothing to fill, otherwise follows the text table.
#include "game/text/TextLocalizer.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(TextLocalizer) { t.field("key", &TextLocalizer::key); }

void TextLocalizer::Awake() {
  text = GetComponent<gx::Text>();
  if (!text || key.empty()) {
    gx::Destroy(this);
    return;
  }
  if (Localization* loc = Localization::Instance()) {
    subscribedTo_ = loc;
    subscription_ = loc->Subscribe(*this, [this] { refresh(); });
  }
}

void TextLocalizer::OnEnable() { refresh(); }

void TextLocalizer::OnDestroy() {
  if (Localization::IsInstance())
    if (Localization* loc = subscribedTo_.get()) loc->Unsubscribe(subscription_);
}

void TextLocalizer::refresh() {
  gx::Text* t = text.get();
  if (!t || isPendingDestroyOrDead()) return;
  // Without a table in the scene the label keeps what it shows.
  if (!Localization::IsInstance() && !Localization::Instance()) return;
  t->setText(Localization::Get(key));
}

}  // namespace gravenix
