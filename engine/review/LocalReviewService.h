// A local stand-in for the store's review service: answers later, shows a small "rate us" sheet within a quota.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/review/ReviewService.h"

namespace gx {

class GameObject;

// Main thread only. Requests succeed unless scripted otherwise. Like a store's own quota, a launched flow
// shows the sheet only once the player has asked for kMinFlows flows (one per win) and used the game on
// more than one day, at most kMostPerYear times in any 365 days and once a run; every other launch
// completes without showing anything. The counts live in the engine's store under "review.*" keys.
class LocalReviewService : public ReviewService, public System {
 public:
  enum class Outcome { Success, Error };

  static LocalReviewService& instance();

  static constexpr int kMinFlows = 5;
  static constexpr int kMostPerYear = 3;
  static constexpr const char* kFirstDayKey = "review.firstDay";
  static constexpr const char* kFlowsKey = "review.flows";
  static constexpr const char* kShownDaysKey = "review.shownDays";  // days the sheet showed, comma-separated

  // Scripting for tests and the driver ("GRAVENIX_REVIEW" = "success", "error", "silent" or "always", which
  // leaves the quota out, at start-up).
  void setOutcome(Outcome o) { outcome_ = o; }
  void setQuota(bool on) { quota_ = on; }
  // The day number (days since 1970, UTC) the quota counts with; the clock's unless set.
  void setToday(int day) { today_ = day; }
  int today() const;
  // Whether the quota lets a launched flow show the sheet now.
  bool quotaAllows() const;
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
  // Counts a launched flow, and the day of first use, in the store.
  void countFlow();

  Outcome outcome_ = Outcome::Success;
  bool silent_ = false;
  bool quota_ = true;
  int today_ = -1;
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
