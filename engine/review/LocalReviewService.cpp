// The local review stand-in: deferred answers, scripted outcomes and a once-per-run "rate us" sheet.
#include "engine/review/LocalReviewService.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localize/Localize.h"
#include "engine/store/PlayerPrefs.h"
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
  else if (s == "always")
    quota_ = false;
  else
    Log::warning("GRAVENIX_REVIEW: '" + std::string(s) +
                 "' is not success, error, silent or always; requests succeed");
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

namespace {
std::vector<int> shownDays() {
  std::vector<int> out;
  const std::string list = PlayerPrefs::GetString(LocalReviewService::kShownDaysKey, "");
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    // A damaged entry is skipped: at worst the sheet may show once more than the quota says.
    int day = 0;
    auto [end, ec] = std::from_chars(list.data() + at, list.data() + comma, day);
    if (ec == std::errc() && end == list.data() + comma && day >= 0) out.push_back(day);
    at = comma + 1;
  }
  return out;
}
}  // namespace

int LocalReviewService::today() const {
  if (today_ >= 0) return today_;
  using namespace std::chrono;
  return static_cast<int>(duration_cast<days>(system_clock::now().time_since_epoch()).count());
}

void LocalReviewService::countFlow() {
  const int day = today();
  if (!PlayerPrefs::HasKey(kFirstDayKey)) PlayerPrefs::SetInt(kFirstDayKey, day);
  const int flows = PlayerPrefs::GetInt(kFlowsKey, 0);
  if (flows < 1'000'000) PlayerPrefs::SetInt(kFlowsKey, std::max(flows, 0) + 1);
}

bool LocalReviewService::quotaAllows() const {
  if (!quota_) return true;
  const int day = today();
  if (PlayerPrefs::GetInt(kFlowsKey, 0) < kMinFlows) return false;
  // A first day stored in the future (a clock set back) counts as today: no day of use is invented.
  if (PlayerPrefs::GetInt(kFirstDayKey, day) >= day) return false;
  int lastYear = 0;
  for (int shown : shownDays())
    if (shown > day - 365 && shown <= day) ++lastYear;
  return lastYear < kMostPerYear;
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo&, Owner owner, std::function<void()> done) {
  ++launches_;
  countFlow();
  // A store shows its sheet sparingly: a quota of its own, and never twice a run.
  if (silent_ || sheetShownThisRun_ || sheet_ || !quotaAllows()) {
    SocialCallbacks::post(owner, 0, [done = std::move(done)] {
      if (done) done();
    });
    return;
  }
  sheetShownThisRun_ = true;
  std::vector<int> days = shownDays();
  days.push_back(today());
  // Only the last year's days matter; older ones are dropped so the entry stays short.
  std::string list;
  for (int d : days)
    if (d > today() - 365) list += (list.empty() ? "" : ",") + std::to_string(d);
  PlayerPrefs::SetString(kShownDaysKey, list);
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
  quota_ = true;
  today_ = -1;
  latency_ = 0.3f;
  requests_ = launches_ = 0;
  sheetShownThisRun_ = false;
}

}  // namespace gx
