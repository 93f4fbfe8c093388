// The rate dialog's stars, the store link for high ratings and the feedback mail for low ones.
#include "shell/dialogs/DialogRate.h"
#include "shell/ui/BackKey.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/events/EventManager.h"
#include "shell/language/WordId.h"
#include "shell/links/Sevice.h"

namespace gravenix {

GX_REGISTER(DialogRate) {
  t.field("star1", &DialogRate::star1)
      .field("star2", &DialogRate::star2)
      .field("star3", &DialogRate::star3)
      .field("star4", &DialogRate::star4)
      .field("star5", &DialogRate::star5)
      .field("star_Unselect", &DialogRate::star_Unselect)
      .field("star_Selected", &DialogRate::star_Selected)
      .field("panelRate", &DialogRate::panelRate)
      .field("panelFeedback", &DialogRate::panelFeedback)
      .field("btnClose2", &DialogRate::btnClose2)
      .field("tvwRate", &DialogRate::tvwRate)
      .field("editText", &DialogRate::editText)
      .field("starNumber", &DialogRate::starNumber)
      .method("onRatePress",
              [](DialogRate& d, const std::string& a) {
                char* end = nullptr;
                long n = std::strtol(a.c_str(), &end, 10);
                if (a.empty() || *end) {
                  gx::Log::warning("DialogRate: onRatePress needs a number of stars, not '" + a + "'");
                  return;
                }
                d.onRatePress(static_cast<int>(std::clamp(n, -1L, 5L)));
              })
      .method("RateIt", &DialogRate::RateIt)
      .method("addTextToFeedback", [](DialogRate& d, const std::string& a) { d.addTextToFeedback(a); })
      .method("sendEmail", &DialogRate::sendEmail)
      .method("Close", &DialogRate::Close);
}

void DialogRate::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::WorldOrigin, true); }

void DialogRate::Awake() {
  if (gx::Text* caption = tvwRate.get()) caption->setText(word(kRateCaption));
}

void DialogRate::onRatePress(int number) {
  starNumber = number;
  const std::array<gx::Image*, 5> stars{star1.get(), star2.get(), star3.get(), star4.get(), star5.get()};
  for (gx::Image* s : stars)
    if (s) s->sprite = star_Unselect;
  for (int i = 0; i < std::min(number, 5); ++i)
    if (gx::Image* s = stars[static_cast<size_t>(i)]) s->sprite = star_Selected;
  if (number >= 4) {
    gx::Ref<DialogRate> self(this);
    RateIt();
    if (DialogRate* still = self.get())
      if (gx::GameObject* b = still->btnClose2.get()) b->SetActive(false);
  } else if (gx::GameObject* b = btnClose2.get()) {
    b->SetActive(true);
  }
}

void DialogRate::RateIt() {
  if (starNumber > 3) {
    std::string link = Sevice::GetAppLink("", true);
    if (!link.empty()) gx::Platform::OpenURL(link);
    gx::PlayerPrefs::SetInt(kRated, 1);
    gx::PlayerPrefs::Save();
    return;
  }
  gx::Text* caption = tvwRate.get();
  if (caption && caption->text == word(kSendCaption)) {
    // The button reads "Send to Developer", so it sends what the player wrote.
    sendEmail();
    return;
  }
  if (gx::GameObject* p = panelRate.get()) p->SetActive(false);
  if (gx::GameObject* p = panelFeedback.get()) p->SetActive(true);
  if (caption) caption->setText(word(kSendCaption));
}

void DialogRate::addTextToFeedback(const std::string& str) {
  if (gx::InputField* f = editText.get()) f->setText(f->text + " - " + str);
}

std::string DialogRate::feedbackLink() const {
  std::string typed = editText ? editText->text : "";
  std::string body = "Stars: " + std::to_string(starNumber) + "\nVersion: " + Sevice::getVetsionName() + "\n\n" + typed;
  return Sevice::GetMailLink(kMailSubject, body);
}

void DialogRate::sendEmail() {
  std::string link = feedbackLink();
  if (link.empty())
    gx::Log::warning("DialogRate: no feedback address is configured; nothing is sent");
  else
    gx::Platform::OpenURL(link);
  Close();
}

void DialogRate::OnEnable() {
  BackKey::push(this, &DialogRate::Close);
}

void DialogRate::Close() {
  BackKey::pop(this);
  gx::Ref<DialogRate> self(this);
  EventManager::TriggerEvent("ToggleListUIHideWhenShowDialog", nullptr, "1", std::nullopt);
  if (DialogRate* still = self.get()) {
    // Renamed so that a new rate dialog can open in this very frame, before the removal pass.
    still->gameObject()->setName(std::string(kName) + " (closing)");
    gx::Destroy(still->gameObject());
  }
}

}  // namespace gravenix
