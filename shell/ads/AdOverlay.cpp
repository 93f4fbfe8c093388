// Building the ad stand-in's banner strip and full-screen cards in code, in the kit's look.
#include "shell/ads/AdOverlay.h"
#include "shell/ui/BackKey.h"

#include <cmath>

#include "engine/ads/StandInAds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/WakeTime.h"
#include "shell/language/WordId.h"
#include "shell/ui/OverlayCanvas.h"

namespace gravenix {

GX_REGISTER(AdOverlay) { t.method("closeFullScreen", &AdOverlay::closeFullScreen); }

namespace {

constexpr gx::Color kBackdrop{0.04f, 0.1f, 0.16f, 0.92f};
constexpr gx::Color kInk{0.17f, 0.3f, 0.44f, 1};
constexpr gx::Color kGreen{0.25f, 0.7f, 0.5f, 1};
constexpr gx::Color kAmber{0.95f, 0.66f, 0.23f, 1};
constexpr gx::Color kRed{0.89f, 0.34f, 0.3f, 1};

gx::RectTransform* rectUnder(gx::GameObject* parent, const std::string& name, gx::Vec2 size, gx::Vec2 at = {0, 0}) {
  gx::GameObject* go = gx::GameObject::create(name, parent);
  auto* rt = go->AddComponent<gx::RectTransform>();
  rt->sizeDelta = size;
  rt->setAnchoredPosition(at);
  return rt;
}

gx::Image* image(gx::GameObject* go, const char* sprite, gx::Color tint, bool sliced, bool takesTouches) {
  auto* img = go->AddComponent<gx::Image>();
  if (sprite) img->sprite = gx::Resources::loadSprite(sprite);
  if (sliced) {
    img->type = gx::ImageType::Sliced;
    img->pixelsPerUnitMultiplier = 2;
  }
  img->tint = tint;
  img->raycastTarget = takesTouches;
  return img;
}

gx::Text* label(gx::GameObject* parent, const std::string& name, const std::string& text, int size, gx::Vec2 box,
                gx::Vec2 at, gx::Color color = gx::Color::white()) {
  gx::RectTransform* rt = rectUnder(parent, name, box, at);
  auto* t = rt->gameObject()->AddComponent<gx::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = gx::TextAnchor::MiddleCenter;
  t->tint = color;
  t->raycastTarget = false;
  return t;
}

}  // namespace

void AdOverlay::installPresenter() {
  gx::StandInAds::setPresenterFactory([]() -> gx::AdPresenter* { return AdOverlay::ensure(); });
}

AdOverlay* AdOverlay::ensure() {
  if (AdOverlay* o = instance_.get(); o && !o->isPendingDestroyOrDead()) return o;
  auto* overlay = makeOverlayCanvas("AdOverlay", kSortingOrder)->AddComponent<AdOverlay>();
  instance_ = overlay;
  return overlay;
}

void AdOverlay::showBanner(const std::string&) {
  hideBanner();
  gx::RectTransform* rt = rectUnder(gameObject(), "AdBanner", {0, kBannerHeight});
  rt->setAnchors({0, 0}, {1, 0});
  rt->setPivot({0.5f, 0});
  rt->setAnchoredPosition({0, 0});
  gx::GameObject* banner = rt->gameObject();
  image(banner, "Pelmora/sprite/white", gx::Color{0.97f, 0.95f, 0.9f, 1}, false, true);
  gx::RectTransform* badge = rectUnder(banner, "badge", {64, 40}, {0, 0});
  badge->setAnchors({0, 0.5f}, {0, 0.5f});
  badge->setAnchoredPosition({52, 0});
  image(badge->gameObject(), "Pelmora/sprite/button", kAmber, true, false);
  gx::Text* mark = label(badge->gameObject(), "Text", word("AdBadge"), 24, {60, 40}, {0, 0});
  // "WERBUNG" and "ANÚNCIO" shrink into the badge the banner has room for.
  mark->bestFit = true;
  mark->minSize = 10;
  mark->maxSize = 24;
  mark->wrap = false;
  gx::RectTransform* icon = rectUnder(banner, "icon", {76, 76});
  icon->setAnchors({0, 0.5f}, {0, 0.5f});
  icon->setAnchoredPosition({136, 0});
  image(icon->gameObject(), "gravenix/ui/icon_trophy_gold", gx::Color::white(), false, false);
  gx::Text* head = label(banner, "Text", "Pelmora Puzzles: " + word("AdTagline"), 26, {500, 40}, {80, 14}, kInk);
  head->wrap = false;
  head->bestFit = true;
  head->minSize = 16;
  head->maxSize = 26;
  gx::Text* sub =
      label(banner, "Sub", word("AdBannerText"), 18, {500, 28}, {80, -22}, gx::Color{0.45f, 0.52f, 0.6f, 1});
  sub->wrap = false;
}

void AdOverlay::hideBanner() {
  if (gx::GameObject* old = gameObject()->findChild("AdBanner")) {
    old->setName("AdBanner (closing)");
    gx::Destroy(old);
  }
}

void AdOverlay::showFullScreen(bool rewarded, float countdown, std::function<void()> countdownDone,
                               std::function<void()> closed) {
  // One ad at a time: a second request ends the first, as a network would refuse to stack them.
  if (screen_) closeFullScreen();
  rewarded_ = rewarded;
  left_ = countdown;
  counting_ = true;
  countdownDone_ = std::move(countdownDone);
  closed_ = std::move(closed);

  gx::RectTransform* rt = rectUnder(gameObject(), rewarded ? "RewardedAd" : "InterstitialAd", {0, 0});
  rt->setAnchors({0, 0}, {1, 1});
  gx::GameObject* screen = rt->gameObject();
  screen_ = screen;
  image(screen, "Pelmora/sprite/white", kBackdrop, false, true);
  gx::GameObject* card = rectUnder(screen, "card", {600, 760}, {0, 20})->gameObject();
  image(card, "Pelmora/sprite/dialog_bg", gx::Color::white(), true, true)->pixelsPerUnitMultiplier = 1;
  label(card, "header", word(rewarded ? "RewardedVideo" : "Advertisement"), 32, {440, 46}, {0, 352});
  gx::GameObject* art = rectUnder(card, "art", {260, 260}, {0, 120})->gameObject();
  image(art, "Pelmora/sprite/button_round", gx::Color{0.93f, 0.96f, 1, 1}, false, false);
  gx::GameObject* trophy = rectUnder(art, "icon", {170, 170})->gameObject();
  image(trophy, "gravenix/ui/icon_trophy_gold", gx::Color::white(), false, false);
  label(card, "title", "Pelmora Puzzles", 44, {540, 64}, {0, -50}, kInk);
  label(card, "text", word(rewarded ? "AdRewardText" : "AdThanks"), 28, {520, 80}, {0, -120},
        gx::Color{0.29f, 0.39f, 0.5f, 1});
  gx::GameObject* pill = rectUnder(card, "countdownPill", {360, 80}, {0, -250})->gameObject();
  image(pill, "Pelmora/sprite/button", rewarded ? kGreen : kAmber, true, false);
  label(pill, "countdown", "", 30, {340, 70}, {0, 0});
  gx::RectTransform* close = rectUnder(card, "btnCloseAd", {72, 72}, {272, 352});
  gx::GameObject* btn = close->gameObject();
  image(btn, "Pelmora/sprite/button_round", kRed, false, true);
  gx::GameObject* x = rectUnder(btn, "icon", {44, 44})->gameObject();
  image(x, "gravenix/ui/icon_close", gx::Color::white(), false, false);
  auto* button = btn->AddComponent<gx::Button>();
  button->pressedScale = 0.92f;
  gx::Ref<AdOverlay> self(this);
  button->onClick.addListener(*this, [self] {
    if (AdOverlay* o = self.get()) o->closeFullScreen();
  });
  btn->SetActive(false);
  pushBackKey();
  refreshCountdown();
}

void AdOverlay::refreshCountdown() {
  gx::GameObject* screen = screen_.get();
  if (!screen) return;
  if (gx::GameObject* c = screen->findChild("card/countdownPill/countdown"))
    if (auto* t = c->GetComponent<gx::Text>()) {
      int s = static_cast<int>(std::ceil(left_));
      if (counting_)
        t->setText(gx::Localize::format(rewarded_ ? "RewardIn" : "CloseIn", {std::to_string(s)}));
      else
        t->setText(word(rewarded_ ? "RewardEarned" : "CanCloseAd"));
    }
}

void AdOverlay::Update() {
  if (!counting_ || !screen_) return;
  left_ -= gx::Time::unscaledDeltaTime();
  if (left_ > 0) {
    refreshCountdown();
    // The count shows whole seconds: the next frame that matters is the one it turns over on.
    gx::WakeTime::within(left_ - std::floor(left_));
    return;
  }
  counting_ = false;
  refreshCountdown();
  if (gx::GameObject* screen = screen_.get())
    if (gx::GameObject* btn = screen->findChild("card/btnCloseAd")) btn->SetActive(true);
  gx::Ref<AdOverlay> self(this);
  if (auto done = std::move(countdownDone_)) done();
}

void AdOverlay::pushBackKey() {
  // While the ad counts down, the back key is spent on nothing (an ad network's screen takes it the same
  // way); once its close button shows, the key closes it.
  gx::Ref<AdOverlay> self(this);
  BackKey::push(this, [self] {
    AdOverlay* o = self.get();
    if (!o || !o->screen_) return;
    if (o->counting_)
      o->pushBackKey();
    else
      o->closeFullScreen();
  });
}

void AdOverlay::closeFullScreen() {
  BackKey::pop(this);
  gx::GameObject* screen = screen_.get();
  screen_ = nullptr;
  counting_ = false;
  countdownDone_ = nullptr;
  if (screen) {
    screen->setName(screen->name() + " (closing)");
    gx::Destroy(screen);
  }
  if (auto closed = std::move(closed_)) closed();
}

void AdOverlay::OnDestroy() {
  // The stand-in is told, so an ad on screen when the overlay goes never waits for a close for ever.
  countdownDone_ = nullptr;
  if (auto closed = std::move(closed_)) closed();
}

}  // namespace gravenix
