// Building the more-apps grid from the fetched list and opening store pages from it.
#include "shell/promo/DialogApps.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/language/WordId.h"
#include "shell/links/Sevice.h"
#include "shell/promo/LoadListAds.h"
#include "shell/promo/PromoAnim.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

GX_REGISTER(DialogApps) {
  t.field("grid", &DialogApps::grid)
      .field("rowPrelab", &DialogApps::rowPrelab)
      .field("ItemPrelad", &DialogApps::ItemPrelad)
      .method("hide", &DialogApps::hide);
}

void DialogApps::show() {
  gx::GameObject* ui = gx::GameObject::Find(kParent);
  if (!ui) return;
  auto prefab = gx::Resources::loadTemplate(kTemplate);
  if (!prefab) {
    gx::Log::warning(std::string("DialogApps: template \"") + kTemplate + "\" is missing; nothing shown");
    return;
  }
  // Named as the template, so scenes and the driver find it by that name.
  if (gx::GameObject* d = gx::Instantiate(prefab, ui)) d->setName("DialogApps");
}

void DialogApps::setStatus(const std::string& text) {
  if (gx::GameObject* s = gameObject()->findChild("bg/status"))
    if (auto* t = s->GetComponent<gx::Text>()) t->setText(text);
}

void DialogApps::Start() {
  BackKey::push(this, &DialogApps::hide);
  LoadListAds* holder = LoadListAds::instane.get();
  if (!holder || !holder->Appdata || holder->Appdata->listApp.empty()) {
    setStatus(word(LoadListAds::isListAppLoaded ? "NoOtherApps" : "AppsNotLoaded"));
    return;
  }
  setStatus("");
  if (auto* group = gameObject()->GetComponent<gx::CanvasGroup>()) {
    group->groupAlpha = 0;
    gx::DOFade(static_cast<gx::Fadeable*>(group), 1.f, CommonLib_ToastandDialog::durationAnimDialog).SetUpdate(true);
  }
  gx::GameObject* parent = grid.get();
  if (!parent || !rowPrelab || !ItemPrelad) {
    gx::Log::warning("DialogApps: the template has no grid, row or item; no apps shown");
    return;
  }
  // A copy: the list must not change under the loop's handlers.
  const std::vector<App> apps = holder->Appdata->listApp;
  gx::GameObject* row = nullptr;
  for (size_t k = 0; k < apps.size(); ++k) {
    if (k % kPerRow == 0) row = gx::Instantiate(rowPrelab, parent);
    if (!row) break;
    gx::GameObject* item = gx::Instantiate(ItemPrelad, row);
    if (!item) break;
    ++items_;
    const App& app = apps[k];
    for (auto& ch : item->children()) {
      if (ch->name() == "Image") {
        loadImage(item, ch->GetComponent<gx::Image>(), app.Icon());
        if (auto* button = item->GetComponent<gx::Button>()) {
          gx::Ref<DialogApps> self(this);
          gx::Ref<gx::GameObject> anim(ch.get());
          std::string package = app.Package();
          button->onClick.addListener(*this, [self, anim, package] {
            if (DialogApps* d = self.get()) d->onItemClick(package, anim.get());
          });
        }
      } else if (ch->name() == "Text") {
        if (auto* t = ch->GetComponent<gx::Text>()) t->setText(app.Name());
      }
    }
  }
}

void DialogApps::loadImage(gx::GameObject* item, gx::Image* image, const std::string& url) {
  LoadListAds* holder = LoadListAds::instane.get();
  if (!holder) return;
  gx::Ref<gx::GameObject> it(item);
  gx::Ref<gx::Image> img(image);
  holder->icon(url, this, [it, img](std::shared_ptr<const gx::Sprite> sprite) {
    if (!it) return;
    PromoAnim::play(it.get());
    if (gx::Image* i = img.get()) {
      i->sprite = std::move(sprite);
      i->setColor(gx::Color::white());
    }
  });
}

void DialogApps::hide() {
  if (closing_) return;
  closing_ = true;
  BackKey::pop(this);
  auto* group = gameObject()->GetComponent<gx::CanvasGroup>();
  if (!group) {
    gx::Destroy(gameObject());
    return;
  }
  gx::FluentTween::Kill(group);
  gx::Ref<gx::GameObject> self(gameObject());
  gx::DOFade(static_cast<gx::Fadeable*>(group), 0.f, CommonLib_ToastandDialog::durationAnimDialog)
      .SetUpdate(true)
      .OnComplete([self] {
        if (gx::GameObject* go = self.get()) gx::Destroy(go);
      });
}

void DialogApps::onItemClick(const std::string& package, gx::GameObject* anim) {
  PromoAnim::play(anim);
  StartCoroutine(runCoroutine(package));
}

gx::Routine DialogApps::runCoroutine(std::string package) {
  co_await gx::WaitForSecondsRealtime{0.5f};
  std::string link = Sevice::GetAppLink(package, true);
  if (!link.empty()) gx::Platform::OpenURL(link);
}

}  // namespace gravenix
