// A local stand-in for the store's review service: answers later, shows a small "rate us" sheet once per run.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/review/ReviewService.h"

namespace gx {

class GameObject;

// Main thread only. Requests succeed unless scripted otherwise; the first launched flow of the run shows
// the sheet, every later one completes without showing anything, as a store's quota would.
class LocalReviewService : public ReviewService, public System {
 public:
  enum class Outcome { Success, Error };

  static LocalReviewService& instance();

  // Scripting for tests and the driver ("GRAVENIX_REVIEW" = "success", "error" or "silent" at start-up).
  void setOutcome(Outcome o) { outcome_ = o; }
  // No sheet at all: launched flows complete at once (screenshots, headless runs that must not be covered).
  void setSilent(bool silent) { silent_ = silent; }
  void setLatency(float seconds) { latency_ = seconds; }
  void configureFromEnvironment();

  // What happened, for tests and the driver.
  int requests() const { return requests_; }
  int launches() const { return launches_; }
  bool sheetShown() const { return sheetShownThisRun_; }
  GameObject* sheet() const { return sheet_.get(); }
  // Closes the sheet as the player would ("Not now"), completing its flow.
  void dismissSheet();

  void RequestReviewFlow(Owner owner, std::function<void(const ReviewRequest&)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, Owner owner, std::function<void()> done) override;

  void onReset() override;
  void resetForTests();

 private:
  LocalReviewService() = default;
  void showSheet();

  Outcome outcome_ = Outcome::Success;
  bool silent_ = false;
  float latency_ = 0.3f;
  int requests_ = 0;
  int launches_ = 0;
  int nextId_ = 1;
  bool sheetShownThisRun_ = false;
  Ref<GameObject> sheet_;
  std::function<void()> sheetDone_;
  Owner sheetOwner_;
};

}  // namespace gx
