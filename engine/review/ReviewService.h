// The store's in-app review service as the game sees it: ask for a review flow, then launch it.
#pragma once

#include <functional>
#include <memory>

namespace gx {

// What a successful request hands back; launching it is the only thing it is good for.
struct ReviewInfo {
  int id = 0;
};

// The outcome of a request: on success `info` carries the review object, on error it is empty.
struct ReviewRequest {
  bool isError = false;
  std::shared_ptr<const ReviewInfo> info;
};

// Both calls complete later, on the main thread, and only while their owner lives. The service alone
// decides whether the player sees anything.
class ReviewService {
 public:
  using Owner = std::weak_ptr<const void>;
  virtual ~ReviewService() = default;

  virtual void RequestReviewFlow(Owner owner, std::function<void(const ReviewRequest&)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, Owner owner, std::function<void()> done) = 0;

  // The service of this process; the local stand-in unless another was installed.
  static ReviewService& get();
  // Installs a service (a platform's own, or a test double); null goes back to the stand-in.
  static void install(std::unique_ptr<ReviewService> service);
};

}  // namespace gx
