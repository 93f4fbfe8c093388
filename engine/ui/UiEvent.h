// A widget event: handlers bound in data (named messages) plus listeners added from code.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

// Every listener has an owner and never runs once that owner is destroyed, so a screen that goes away
// cannot be called back through a button that outlives it.
template <class... A>
class UiEvent {
 public:
  using Fn = std::function<void(A...)>;
  // From data: each is sent as a message when the event fires. A binding with no argument of its own
  // receives the event's value as text ("true"/"false", the typed string).
  std::vector<MessageBinding> persistent;

  UiEvent() = default;
  // A copy is a new event with its own lifetime.
  UiEvent(const UiEvent& o) : persistent(o.persistent), listeners_(o.listeners_), nextId_(o.nextId_) {}
  UiEvent& operator=(const UiEvent& o) {
    persistent = o.persistent;
    listeners_ = o.listeners_;
    nextId_ = o.nextId_;
    return *this;
  }

  int addListener(const Object& owner, Fn fn) {
    if (!fn) return 0;
    listeners_.push_back({++nextId_, owner.lifetime(), std::move(fn)});
    return nextId_;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  // Code listeners only; bindings from data stay.
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Handlers may destroy the widget, and this event with it, at once: everything is read from copies,
  // and nothing of the event is touched once its lifetime has ended.
  void invoke(A... args) {
    std::weak_ptr<const void> self = alive_;
    std::vector<MessageBinding> bindings = persistent;
    std::vector<Listener> now = listeners_;
    for (auto& b : bindings) {
      if (!b.target) continue;
      MessageBinding call = b;
      if constexpr (sizeof...(A) == 1) {
        if (call.arg.empty()) call.arg = asText(args...);
      }
      call.invoke();
      if (self.expired()) return;
    }
    for (auto& l : now) {
      if (!ownerAlive(l.owner)) continue;
      // Listeners may remove others while running.
      if (std::none_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; })) continue;
      l.fn(args...);
      if (self.expired()) return;
    }
    std::erase_if(listeners_, [](const Listener& l) { return !ownerAlive(l.owner); });
  }

 private:
  struct Listener {
    int id;
    std::weak_ptr<const void> owner;
    Fn fn;
  };
  static std::string asText(bool v) { return v ? "true" : "false"; }
  static std::string asText(const std::string& v) { return v; }
  static std::string asText(float v) { return std::to_string(v); }
  static std::string asText(int v) { return std::to_string(v); }

  std::vector<Listener> listeners_;
  int nextId_ = 0;
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// In data an event is its list of bindings; code listeners are not copied.
template <class... A>
struct FieldCodec<UiEvent<A...>, void> {
  static void read(UiEvent<A...>& v, const Json& j, LoadContext& ctx) {
    FieldCodec<std::vector<MessageBinding>>::read(v.persistent, j, ctx);
  }
  static Json write(const UiEvent<A...>& v, SaveContext& ctx) {
    return FieldCodec<std::vector<MessageBinding>>::write(v.persistent, ctx);
  }
};

}  // namespace gx
