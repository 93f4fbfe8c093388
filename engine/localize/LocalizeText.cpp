// The subscription ends with the component, so a language change never reaches a destroyed label.
#include "engine/localize/LocalizeText.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"

namespace gx {

GX_REGISTER(LocalizeText) {
  t.field("word", &LocalizeText::word)
      .field("before", &LocalizeText::before)
      .field("after", &LocalizeText::after)
      .field("args", &LocalizeText::args);
  t.method("SetWord", [](LocalizeText& l, const std::string& w) {
    l.word = w;
    l.refresh();
  });
}

void LocalizeText::Awake() {
  if (!text) text = GetComponent<Text>();
  if (!text) Log::warning("LocalizeText on '" + name() + "': no Text on the object; nothing is localized");
  subscription_ = Localize::subscribe(*this, [this] { refresh(); });
}

void LocalizeText::OnEnable() { refresh(); }

void LocalizeText::OnDestroy() { Localize::unsubscribe(subscription_); }

void LocalizeText::refresh() {
  Text* t = text.get();
  if (!t || word.empty() || isPendingDestroyOrDead()) return;
  t->setText(before + (args.empty() ? Localize::text(word) : Localize::fill(Localize::text(word), args)) + after);
}

}  // namespace gx
