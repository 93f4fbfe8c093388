// The process's review service: the installed one, or the local stand-in.
#include "engine/review/ReviewService.h"

#include "engine/review/LocalReviewService.h"

namespace gx {

namespace {
std::unique_ptr<ReviewService>& installed() {
  static std::unique_ptr<ReviewService> s;
  return s;
}
}  // namespace

ReviewService& ReviewService::get() {
  if (auto& s = installed()) return *s;
  return LocalReviewService::instance();
}

void ReviewService::install(std::unique_ptr<ReviewService> service) { installed() = std::move(service); }

}  // namespace gx
