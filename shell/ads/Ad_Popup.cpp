// Loading, showing and reloading the interstitial, with the log lines of its notifications.
#include "shell/ads/Ad_Popup.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "shell/ads/AdManager.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

GX_REGISTER(Ad_Popup) {
  t.method("loadAd", &Ad_Popup::loadAd).method("ShowAd", [](Ad_Popup& p, const std::string&) { p.ShowAd({}); });
}

void Ad_Popup::Start() {
  if (!CommonLib_ToastandDialog::removeAd) loadAd();
}

void Ad_Popup::loadAd() {
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  gx::Ref<Ad_Popup> self(this);
  gx::AdNetwork::Active().Load(gx::AdNetwork::Format::Interstitial, AdManager::interstitialUnit(), lifetime(),
                               [self](std::shared_ptr<gx::FullScreenAd> ad, const std::string& error) {
                                 Ad_Popup* p = self.get();
                                 if (!p) return;
                                 if (!ad || !error.empty()) {
                                   gx::Log::error("interstitial ad failed to load an ad with error : " +
                                                  (error.empty() ? std::string("no ad") : error));
                                   return;
                                 }
                                 gx::Log::info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
                                 p->interstitialAd = std::move(ad);
                                 p->RegisterEventHandlers();
                               });
}

void Ad_Popup::RegisterEventHandlers() {
  if (!interstitialAd) return;
  gx::Ref<Ad_Popup> self(this);
  gx::FullScreenAd& ad = *interstitialAd;
  ad.OnAdPaid = [](std::int64_t amount, const std::string& currency) {
    gx::Log::info("Interstitial ad paid " + std::to_string(amount) + " " + currency + ".");
  };
  ad.OnAdImpressionRecorded = [] { gx::Log::info("Interstitial ad recorded an impression."); };
  ad.OnAdClicked = [] { gx::Log::info("Interstitial ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { gx::Log::info("Interstitial ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed = [self] {
    Ad_Popup* p = self.get();
    if (!p) return;
    // A copy: the callback may store a new one, or destroy this component.
    if (auto done = p->action_Show) done();
    if (Ad_Popup* still = self.get()) still->loadAd();
  };
  ad.OnAdFullScreenContentFailed = [](const std::string& error) {
    gx::Log::error("Interstitial ad failed to open full screen content with error : " + error);
  };
}

bool Ad_Popup::ShowAd(std::function<void()> aShow, std::function<void()> aFail) {
  if (CommonLib_ToastandDialog::removeAd) return true;
  action_Show = std::move(aShow);
  if (interstitialAd) {
    interstitialAd->Show();
    return true;
  }
  gx::Ref<Ad_Popup> self(this);
  if (aFail) aFail();
  if (Ad_Popup* p = self.get()) p->loadAd();
  return false;
}

}  // namespace gravenix
