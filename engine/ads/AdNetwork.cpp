// The slot of the active ad provider, falling back to the local stand-in.
#include "engine/ads/AdNetwork.h"

#include "engine/ads/StandInAds.h"

namespace gx {

namespace {
AdNetwork*& slot() {
  static AdNetwork* active = nullptr;
  return active;
}
}  // namespace

AdNetwork& AdNetwork::Active() {
  if (AdNetwork* a = slot()) return *a;
  return StandInAds::instance();
}

void AdNetwork::setActive(AdNetwork* network) { slot() = network; }

}  // namespace gx
