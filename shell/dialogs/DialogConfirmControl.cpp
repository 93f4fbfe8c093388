// Filling the confirm dialog and answering its buttons once.
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/ui/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

GX_REGISTER(DialogConfirmControl) {
  t.field("buttonClose", &DialogConfirmControl::buttonClose)
      .field("buttonYes", &DialogConfirmControl::buttonYes)
      .field("buttonNo", &DialogConfirmControl::buttonNo)
      .field("title", &DialogConfirmControl::title)
      .field("content", &DialogConfirmControl::content)
      .field("btnYes_txt", &DialogConfirmControl::btnYes_txt)
      .field("btnNo_txt", &DialogConfirmControl::btnNo_txt)
      .field("btnYes_icon", &DialogConfirmControl::btnYes_icon)
      .field("btnNo_icon", &DialogConfirmControl::btnNo_icon)
      .method("onConfirmPostYes", &DialogConfirmControl::onConfirmPostYes)
      .method("onConfirmPostNo", &DialogConfirmControl::onConfirmPostNo)
      .method("onConfirmClose", &DialogConfirmControl::onConfirmClose);
}

void DialogConfirmControl::Start() {
  DialogSteps::fadeIn(gameObject());
  BackKey::push(this, &DialogConfirmControl::onBack);
}

void DialogConfirmControl::onBack() {
  // The "no" button where there is one (the exit question's No), else a close that runs no callback.
  gx::GameObject* no = buttonNo.get();
  if (no && no->activeSelf())
    onConfirmPostNo();
  else
    onConfirmClose();
}

void DialogConfirmControl::setAction(std::function<void()> y, std::function<void()> n) {
  actionYes = std::move(y);
  actionNo = std::move(n);
  if (!actionNo)
    if (gx::GameObject* b = buttonNo.get()) b->SetActive(false);
}

void DialogConfirmControl::setTitle(const std::string& str) {
  if (gx::Text* t = title.get()) t->setText(str);
}

void DialogConfirmControl::setText(const std::optional<std::string>& str) {
  if (!str) return;
  if (gx::Text* t = content.get()) t->setText(*str);
}

void DialogConfirmControl::styleButton(gx::GameObject* button, gx::Text* caption, gx::Image* icon,
                                       const std::optional<std::string>& text, int iconIndex, int bgIndex) {
  if (caption) caption->setText(text.value_or(""));
  UIControl* ui = UIControl::instane.get();
  if (icon) {
    bool shown = iconIndex != -1 && ui;
    // A caption without its icon sits in the middle of the button.
    if (caption)
      if (auto* rt = caption->gameObject()->GetComponent<gx::RectTransform>())
        rt->setAnchoredPosition({shown ? captionOffset_ : 0.f, rt->anchoredPosition().y});
    if (!shown) {
      icon->gameObject()->SetActive(false);
    } else {
      icon->gameObject()->SetActive(true);
      if (auto s = ui->iconAt(iconIndex)) icon->sprite = s;
    }
  }
  if (bgIndex != -1 && ui && button)
    if (auto* bg = button->GetComponent<gx::Image>())
      if (auto s = ui->buttonBgAt(bgIndex)) bg->sprite = s;
}

void DialogConfirmControl::setButtonYes(const std::optional<std::string>& text, int iconIndex, int bgIndex) {
  styleButton(buttonYes.get(), btnYes_txt.get(), btnYes_icon.get(), text, iconIndex, bgIndex);
}

void DialogConfirmControl::setButtonNo(const std::optional<std::string>& text, int iconIndex, int bgIndex) {
  if (!text) {
    if (gx::GameObject* b = buttonNo.get()) b->SetActive(false);
    return;
  }
  styleButton(buttonNo.get(), btnNo_txt.get(), btnNo_icon.get(), text, iconIndex, bgIndex);
}

void DialogConfirmControl::setVisiableButtonClose(bool isShow) {
  if (gx::GameObject* b = buttonClose.get()) b->SetActive(isShow);
}

void DialogConfirmControl::post(std::function<void()> action) {
  // A second tap during the fade-out must not run a callback twice.
  if (closing_) return;
  closing_ = true;
  gx::Ref<DialogConfirmControl> self(this);
  if (action) action();
  if (DialogConfirmControl* still = self.get()) DialogSteps::fadeOutAndDestroy(still->gameObject());
}

void DialogConfirmControl::onConfirmPostYes() { post(actionYes); }
void DialogConfirmControl::onConfirmPostNo() { post(actionNo); }
void DialogConfirmControl::onConfirmClose() { post(nullptr); }

}  // namespace gravenix
