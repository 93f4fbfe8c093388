// Loading and showing the rewarded video; every outcome starts the next load at once.
#include "shell/ads/Ad_Rewand.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "shell/ads/AdManager.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

GX_REGISTER(Ad_Rewand) { t.method("loadAd", &Ad_Rewand::loadAd); }

void Ad_Rewand::Start() {
  if (!CommonLib_ToastandDialog::removeAd) loadAd();
}

void Ad_Rewand::loadAd() {
  if (_rewardedAd) {
    _rewardedAd->Destroy();
    _rewardedAd.reset();
  }
  gx::Log::info("Loading the rewarded ad.");
  gx::Ref<Ad_Rewand> self(this);
  gx::AdNetwork::Active().Load(gx::AdNetwork::Format::Rewarded, AdManager::rewardedUnit(), lifetime(),
                               [self](std::shared_ptr<gx::FullScreenAd> ad, const std::string& error) {
                                 Ad_Rewand* r = self.get();
                                 if (!r) return;
                                 if (!ad || !error.empty()) {
                                   gx::Log::error("Rewarded ad failed to load an ad with error : " +
                                                  (error.empty() ? std::string("no ad") : error));
                                   return;
                                 }
                                 gx::Log::info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
                                 r->_rewardedAd = std::move(ad);
                               });
}

bool Ad_Rewand::ShowAd(std::function<void()> actionShow, std::function<void()> actionfail,
                       std::function<void()> actionClosed) {
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
    loadAd();
    return false;
  }
  rewandAction_Show = std::move(actionShow);
  rewandAction_Fail = std::move(actionfail);
  rewandAction_Closed = std::move(actionClosed);
  // The shown ad stays alive through its notifications even after a reload replaces _rewardedAd.
  std::shared_ptr<gx::FullScreenAd> shown = _rewardedAd;
  gx::Ref<Ad_Rewand> self(this);
  shown->OnAdFullScreenContentClosed = [self] {
    Ad_Rewand* r = self.get();
    if (!r) return;
    gx::Log::info("Rewarded ad full screen content closed.");
    if (auto done = r->rewandAction_Closed) done();
    if (Ad_Rewand* still = self.get()) still->loadAd();
  };
  shown->OnAdFullScreenContentFailed = [self](const std::string& error) {
    Ad_Rewand* r = self.get();
    if (!r) return;
    gx::Log::error("Rewarded ad failed to open full screen content with error : " + error);
    if (auto fail = r->rewandAction_Fail) fail();
    if (Ad_Rewand* still = self.get()) still->loadAd();
  };
  shown->Show([self] {
    Ad_Rewand* r = self.get();
    if (!r) return;
    if (auto grant = r->rewandAction_Show) grant();
    if (Ad_Rewand* still = self.get()) still->loadAd();
  });
  return true;
}

}  // namespace gravenix
