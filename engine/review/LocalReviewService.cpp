// The local review stand-in: deferred answers, scripted outcomes and a once-per-run "rate us" sheet.
#include "engine/review/LocalReviewService.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localize/Localize.h"
#include "engine/social/SocialCallbacks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gx {

LocalReviewService& LocalReviewService::instance() {
  static LocalReviewService s;
  static const bool added = [] {
    Engine::get().addSystem(&s);
    s.configureFromEnvironment();
    return true;
  }();
  (void)added;
  return s;
}

void LocalReviewService::configureFromEnvironment() {
  const char* v = std::getenv("GRAVENIX_REVIEW");
  if (!v || !*v) return;
  std::string_view s(v);
  if (s == "success")
    outcome_ = Outcome::Success;
  else if (s == "error")
    outcome_ = Outcome::Error;
  else if (s == "silent")
    silent_ = true;
  else
    Log::warning("GRAVENIX_REVIEW: '" + std::string(s) + "' is not success, error or silent; requests succeed");
}

void LocalReviewService::RequestReviewFlow(Owner owner, std::function<void(const ReviewRequest&)> done) {
  ++requests_;
  ReviewRequest answer;
  if (outcome_ == Outcome::Error) {
    answer.isError = true;
  } else {
    auto info = std::make_shared<ReviewInfo>();
    info->id = nextId_++;
    answer.info = std::move(info);
  }
  SocialCallbacks::post(owner, latency_, [answer, done = std::move(done)] {
    if (done) done(answer);
  });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo&, Owner owner, std::function<void()> done) {
  ++launches_;
  // A store shows its sheet sparingly; once a run stands in for its quota.
  if (silent_ || sheetShownThisRun_ || sheet_) {
    SocialCallbacks::post(owner, 0, [done = std::move(done)] {
      if (done) done();
    });
    return;
  }
  sheetShownThisRun_ = true;
  sheetDone_ = std::move(done);
  sheetOwner_ = std::move(owner);
  showSheet();
}

void LocalReviewService::dismissSheet() {
  if (GameObject* s = sheet_.get()) Destroy(s);
  sheet_ = Ref<GameObject>();
  auto done = std::move(sheetDone_);
  sheetDone_ = nullptr;
  if (done && ownerAlive(sheetOwner_)) done();
}

namespace {
RectTransform* box(GameObject* g, Vec2 size, Vec2 pos) {
  auto* rt = g->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->setAnchoredPosition(pos);
  return rt;
}

Text* caption(GameObject* parent, const char* name, const std::string& text, int size, Vec2 pos, Color c) {
  GameObject* g = GameObject::create(name, parent);
  box(g, {460, 60}, pos);
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  // One line in every language: a long question shrinks rather than running out of the card.
  t->wrap = false;
  t->bestFit = true;
  t->minSize = size * 3 / 5;
  t->maxSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->tint = c;
  t->raycastTarget = false;
  return t;
}
}  // namespace

void LocalReviewService::showSheet() {
  GameObject* root = GameObject::create("ReviewSheet");
  sheet_ = Ref<GameObject>(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 100;
  root->AddComponent<CanvasScaler>();

  GameObject* dim = GameObject::create("dim", root);
  auto* dr = dim->AddComponent<RectTransform>();
  dr->setAnchors({0, 0}, {1, 1});
  dr->sizeDelta = {0, 0};
  dim->AddComponent<Image>()->tint = {0.04f, 0.1f, 0.16f, 0.55f};

  GameObject* card = GameObject::create("card", root);
  box(card, {520, 300}, {0, -380});
  card->AddComponent<Image>()->tint = {0.99f, 0.97f, 0.93f, 1};
  caption(card, "title", Localize::text("Do_you_like_the_game"), 36, {0, 90}, {0.17f, 0.3f, 0.44f, 1});
  caption(card, "prompt", Localize::text("RateInStore"), 28, {0, 36}, {0.29f, 0.39f, 0.5f, 1});

  auto button = [&](const char* name, const std::string& text, Vec2 pos, Color c) {
    GameObject* b = GameObject::create(name, card);
    box(b, {200, 76}, pos);
    b->AddComponent<Image>()->tint = c;
    caption(b, "label", text, 28, {0, 0}, Color::white())->gameObject()->GetComponent<RectTransform>()->sizeDelta = {
        200, 76};
    b->AddComponent<Button>()->onClick.addListener(*root, [this] { dismissSheet(); });
  };
  button("btnRate", Localize::text("Rate"), {110, -80}, {0.25f, 0.7f, 0.5f, 1});
  button("btnLater", Localize::text("NotNow"), {-110, -80}, {0.54f, 0.61f, 0.69f, 1});
}

void LocalReviewService::onReset() {
  // The sheet went with the scenes; its flow belonged to the run that ended.
  sheet_ = Ref<GameObject>();
  sheetDone_ = nullptr;
}

void LocalReviewService::resetForTests() {
  onReset();
  outcome_ = Outcome::Success;
  silent_ = false;
  latency_ = 0.3f;
  requests_ = launches_ = 0;
  sheetShownThisRun_ = false;
}

}  // namespace gx
