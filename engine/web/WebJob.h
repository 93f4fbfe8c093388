// One request on its way: what was asked, who hears the answer, and the answer as it is filled in.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResult.h"

namespace gx {

struct WebJob {
  uint64_t id = 0;
  uint64_t generation = 0;
  std::weak_ptr<const void> owner;  // read on the worker thread too, so a token rather than a handle
  Ref<Component> ownerRef;          // main thread only
  WebRequest::Callback callback;
  WebRequest::Options options;
  bool image = false;
  WebResult result;
  // Read on the worker thread to abandon transfers nobody will receive.
  const std::atomic<uint64_t>* currentGeneration = nullptr;
  bool abandoned() const { return owner.expired() || generation != currentGeneration->load(); }
};

}  // namespace gx
