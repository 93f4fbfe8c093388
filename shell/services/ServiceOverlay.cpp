// Building the stand-in's screens in code on an overlay canvas of their own.
#include "shell/services/ServiceOverlay.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/social/LocalGameServices.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/language/WordId.h"
#include "shell/services/ServiceSignInSheet.h"
#include "shell/ui/OverlayCanvas.h"

namespace gravenix {

GX_REGISTER(ServiceOverlay) {}

namespace {

constexpr gx::Color kBackdrop{0, 0, 0, 0.55f};
constexpr gx::Color kPanel{0.16f, 0.2f, 0.3f, 0.97f};
constexpr gx::Color kButton{0.27f, 0.55f, 0.93f, 1};
constexpr gx::Color kQuietButton{0.45f, 0.48f, 0.55f, 1};

gx::RectTransform* rectUnder(gx::GameObject* parent, const std::string& name, gx::Vec2 size) {
  gx::GameObject* go = gx::GameObject::create(name, parent);
  auto* rt = go->AddComponent<gx::RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

void stretch(gx::RectTransform* rt) {
  rt->setAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  rt->setAnchoredPosition({0, 0});
}

gx::Image* image(gx::GameObject* go, const char* sprite, gx::Color tint, bool takesTouches) {
  auto* img = go->AddComponent<gx::Image>();
  if (sprite) {
    img->sprite = gx::Resources::loadSprite(sprite);
    img->type = gx::ImageType::Sliced;
    img->pixelsPerUnitMultiplier = 2;
  }
  img->tint = tint;
  img->raycastTarget = takesTouches;
  return img;
}

gx::Text* label(gx::GameObject* parent, const std::string& name, const std::string& text, int size, gx::Vec2 box,
                gx::Vec2 at, gx::TextAnchor align = gx::TextAnchor::MiddleCenter) {
  gx::RectTransform* rt = rectUnder(parent, name, box);
  rt->setAnchoredPosition(at);
  auto* t = rt->gameObject()->AddComponent<gx::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

gx::Button* button(gx::GameObject* parent, const std::string& name, const std::string& caption, gx::Vec2 at,
                   gx::Color tint) {
  gx::RectTransform* rt = rectUnder(parent, name, {220, 84});
  rt->setAnchoredPosition(at);
  image(rt->gameObject(), "Pelmora/sprite/button", tint, true);
  auto* b = rt->gameObject()->AddComponent<gx::Button>();
  b->pressedScale = 0.95f;
  gx::Text* t = label(rt->gameObject(), "Text", caption, 30, {200, 70}, {0, 0});
  stretch(t->gameObject()->GetComponent<gx::RectTransform>());
  return b;
}

}  // namespace

void ServiceOverlay::installPresenter() {
  gx::LocalGameServices::setPresenterFactory([]() -> gx::GameServicesPresenter* { return ServiceOverlay::ensure(); });
}

ServiceOverlay* ServiceOverlay::ensure() {
  if (ServiceOverlay* o = instance_.get(); o && !o->isPendingDestroyOrDead()) return o;
  auto* overlay = makeOverlayCanvas("ServiceOverlay", kSortingOrder)->AddComponent<ServiceOverlay>();
  instance_ = overlay;
  return overlay;
}

void ServiceOverlay::closeChild(const std::string& name) {
  if (gx::GameObject* old = gameObject()->findChild(name)) {
    // Renamed so that, until the end of the frame removes it, a lookup by name finds its replacement.
    old->setName(name + " (closing)");
    gx::Destroy(old);
  }
}

gx::GameObject* ServiceOverlay::openScreen(const std::string& name, gx::Vec2 panelSize) {
  // One of each kind: a second request replaces the first rather than stacking identical screens.
  closeChild(name);
  gx::RectTransform* screen = rectUnder(gameObject(), name, {0, 0});
  stretch(screen);
  image(screen->gameObject(), "Pelmora/sprite/white", kBackdrop, true);
  gx::RectTransform* panel = rectUnder(screen->gameObject(), "Panel", panelSize);
  image(panel->gameObject(), "Pelmora/sprite/panel", kPanel, true);
  return screen->gameObject();
}

void ServiceOverlay::askSignIn(std::function<void(bool signIn)> answer) {
  gx::GameObject* screen = openScreen("SignInSheet", {580, 330});
  auto* sheet = screen->AddComponent<ServiceSignInSheet>();
  sheet->setAnswer(std::move(answer));
  gx::GameObject* panel = screen->findChild("Panel");
  label(panel, "Title", word("SignInTitle"), 34, {520, 90}, {0, 70});
  gx::Ref<ServiceSignInSheet> ref(sheet);
  button(panel, "SignIn", word(WordId::Login), {-125, -70}, kButton)->onClick.addListener(*sheet, [ref] {
    if (ref) ref->choose(true);
  });
  button(panel, "Cancel", word("Cancel"), {125, -70}, kQuietButton)->onClick.addListener(*sheet, [ref] {
    if (ref) ref->choose(false);
  });
}

void ServiceOverlay::showWelcome(const std::string& playerName) {
  closeChild("WelcomeBanner");
  gx::RectTransform* rt = rectUnder(gameObject(), "WelcomeBanner", {520, 84});
  rt->setAnchors({0.5f, 1}, {0.5f, 1});
  rt->setPivot({0.5f, 1});
  const float hidden = 100, shown = -24;
  rt->setAnchoredPosition({0, hidden});
  gx::GameObject* banner = rt->gameObject();
  image(banner, "Pelmora/sprite/panel", kPanel, false);
  // Never in the way of the game underneath.
  auto* group = banner->AddComponent<gx::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;
  label(banner, "Text", gx::Localize::format("SignedInAs", {playerName}), 28, {480, 70}, {0, 0});
  gx::Ref<gx::RectTransform> ref(rt);
  auto getY = [ref] { return ref ? ref->anchoredPosition().y : 0.f; };
  auto setY = [ref](float y) {
    if (ref) ref->setAnchoredPosition({0, y});
  };
  gx::DOValue(getY, setY, shown, kBannerSlide, *rt)
      .SetUpdate(true)
      .SetEase(gx::Ease::OutQuad)
      .OnComplete([ref, getY, setY, hidden] {
        if (!ref) return;
        gx::DOValue(getY, setY, hidden, kBannerSlide, *ref)
            .SetDelay(kBannerStay)
            .SetUpdate(true)
            .SetEase(gx::Ease::InQuad)
            .OnComplete([ref] {
              if (ref) gx::Destroy(ref->gameObject());
            });
      });
}

namespace {
// Lines of a list screen under its title, with a close button at the bottom of the panel.
void fillList(gx::GameObject* screen, const std::string& title, const std::vector<std::string>& lines) {
  gx::GameObject* panel = screen->findChild("Panel");
  label(panel, "Title", title, 36, {540, 70}, {0, 300});
  gx::RectTransform* list = rectUnder(panel, "List", {540, 480});
  list->setAnchoredPosition({0, 20});
  float y = 215;
  int i = 0;
  for (const std::string& line : lines) {
    label(list->gameObject(), "Line" + std::to_string(i++), line, 26, {520, 44}, {0, y}, gx::TextAnchor::MiddleLeft);
    y -= 48;
    if (y < -240) break;  // the panel holds ten lines; a provider would scroll
  }
  gx::Ref<gx::GameObject> ref(screen);
  button(panel, "Close", word(WordId::Close), {0, -300}, kButton)->onClick.addListener(*screen, [ref] {
    if (ref) gx::Destroy(ref.get());
  });
}
}  // namespace

void ServiceOverlay::showLeaderboards(const std::map<std::string, std::int64_t>& bests, const std::string& onlyId) {
  gx::GameObject* screen = openScreen("LeaderboardScreen", {600, 760});
  std::vector<std::string> lines;
  for (auto& [id, best] : bests)
    if (onlyId.empty() || id == onlyId) lines.push_back(id + ": " + std::to_string(best));
  if (lines.empty()) lines.push_back(word("NoScores"));
  fillList(screen, word(WordId::Leaderboard), lines);
}

void ServiceOverlay::showAchievements(const std::map<std::string, gx::SocialAchievement>& records) {
  gx::GameObject* screen = openScreen("AchievementScreen", {600, 760});
  std::vector<std::string> lines;
  for (auto& [id, a] : records) {
    std::string line = id + ": ";
    if (a.completed)
      line += word("Unlocked");
    else
      line += std::to_string(static_cast<int>(a.percentCompleted)) + "%";
    if (a.steps > 0) line += ", " + gx::Localize::format("AchievementSteps", {std::to_string(a.steps)});
    lines.push_back(line);
  }
  if (lines.empty()) lines.push_back(word("NoAchievements"));
  fillList(screen, word("Achievements"), lines);
}

}  // namespace gravenix
