// Banner requests through the active ad network and the log lines of its notifications.
#include "shell/ads/AdManager.h"

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

GX_REGISTER(AdManager) {
  t.field("ShowBannerAtStart", &AdManager::ShowBannerAtStart)
      .method("RequestBanner", &AdManager::RequestBanner)
      .method("DestroyBannerView", &AdManager::DestroyBannerView);
}

namespace {
std::optional<AdManager::UnitIds>& unitState() {
  static std::optional<AdManager::UnitIds> ids;
  return ids;
}
}  // namespace

AdManager::UnitIds AdManager::loadUnits(const std::string& resourcePath) {
  UnitIds ids;
  auto res = gx::Resources::loadText(resourcePath);
  auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
  if (!cfg || !cfg->is_object()) {
    gx::Log::warning("Ads: '" + resourcePath + "' is missing or not a JSON object; production units are empty");
    return ids;
  }
  auto read = [&](const char* key, std::string& out) {
    auto it = cfg->find(key);
    if (it != cfg->end() && it->is_string())
      out = it->get<std::string>();
    else
      gx::Log::warning(std::string("Ads: the configuration has no \"") + key + "\"");
  };
  read("AppID", ids.AppID);
  read("BannerID", ids.BannerID);
  read("InterstitialAd_ID", ids.InterstitialAd_ID);
  read("RewandID", ids.RewandID);
  return ids;
}

const AdManager::UnitIds& AdManager::units() {
  if (!unitState()) unitState() = loadUnits();
  return *unitState();
}

void AdManager::setUnits(UnitIds ids) { unitState() = std::move(ids); }
void AdManager::resetForTests() { unitState().reset(); }

std::string AdManager::bannerUnit() { return CommonLib_ToastandDialog::Debuging ? BannerID_Test : units().BannerID; }
std::string AdManager::interstitialUnit() {
  return CommonLib_ToastandDialog::Debuging ? InterstitialAd_ID_Test : units().InterstitialAd_ID;
}
std::string AdManager::rewardedUnit() { return CommonLib_ToastandDialog::Debuging ? RewandID_Test : units().RewandID; }

void AdManager::Start() {
  gx::AdNetwork::Active().Initialize([] {});
  if (ShowBannerAtStart) RequestBanner();
}

void AdManager::OnEnable() {
  EventManager::StartListening("RemoveAd", EventManager::Listener::of(this, &AdManager::RemoveAd));
}

void AdManager::OnDisable() {
  EventManager::StopListening("RemoveAd", EventManager::Listener::of(this, &AdManager::RemoveAd));
}

void AdManager::RequestBanner() {
  if (gx::AdNetwork::Active().platformKind() != gx::Platform::Kind::Android) return;
  if (bannerView) DestroyBannerView();
  bannerView = gx::AdNetwork::Active().CreateBanner(bannerUnit());
  if (!bannerView) return;
  bannerView->LoadAd();
  ListenToAdEvents();
}

void AdManager::ListenToAdEvents() {
  if (!bannerView) return;
  gx::Ref<AdManager> self(this);
  // Bound to the view they were registered on: a late notice of a replaced view changes nothing here.
  std::weak_ptr<gx::BannerView> view = bannerView;
  bannerView->OnBannerAdLoaded = [self, view] {
    AdManager* m = self.get();
    auto v = view.lock();
    if (!m || !v || m->bannerView != v) return;
    m->isBannerShowing = true;
    v->Show();
  };
  bannerView->OnBannerAdLoadFailed = [](const std::string& error) {
    gx::Log::error("Banner view failed to load an ad with error : " + error);
  };
  bannerView->OnAdPaid = [](std::int64_t amount, const std::string& currency) {
    gx::Log::info("Banner view paid " + std::to_string(amount) + " " + currency + ".");
  };
  bannerView->OnAdImpressionRecorded = [] { gx::Log::info("Banner view recorded an impression."); };
  bannerView->OnAdClicked = [] { gx::Log::info("Banner view was clicked."); };
  bannerView->OnAdFullScreenContentOpened = [] { gx::Log::info("Banner view full screen content opened."); };
  bannerView->OnAdFullScreenContentClosed = [] { gx::Log::info("Banner view full screen content closed."); };
}

void AdManager::DestroyBannerView() {
  if (!bannerView) return;
  gx::Log::info("Destroying banner view.");
  auto view = std::move(bannerView);
  bannerView.reset();
  view->Destroy();
  isBannerShowing = false;
}

void AdManager::RemoveAd(gx::GameObject*, const EventParam&, const EventParam&) { DestroyBannerView(); }

}  // namespace gravenix
