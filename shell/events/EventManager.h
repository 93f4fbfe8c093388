// The scene's named-event bus: behaviours that do not know each other raise and hear events by name.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gravenix {

// A string argument of an event; absent is the null of the callers.
using EventParam = std::optional<std::string>;

class EventManager : public gx::Component {
 public:
  // A handler bound to its owner. Two listeners are the same when they have the same owner and
  // the same member function, so one built afresh can stop what an earlier one started.
  class Listener {
   public:
    template <class C>
    requires std::is_base_of_v<gx::Object, C>
    static Listener of(C* owner, void (C::*handler)(gx::GameObject*, const EventParam&, const EventParam&)) {
      Listener l;
      if (!owner || !handler) return l;
      l.owner_ = owner;
      l.token_ = static_cast<const gx::Object*>(owner)->lifetime();
      l.handler_ = handler;
      l.same_ = [](const std::any& a, const std::any& b) {
        using H = void (C::*)(gx::GameObject*, const EventParam&, const EventParam&);
        const H* x = std::any_cast<H>(&a);
        const H* y = std::any_cast<H>(&b);
        return x && y && *x == *y;
      };
      l.call_ = [owner, handler](gx::GameObject* obj, const EventParam& p, const EventParam& p2) {
        (owner->*handler)(obj, p, p2);
      };
      return l;
    }

    bool valid() const { return owner_ != nullptr && call_ != nullptr; }
    bool ownerAlive() const { return !token_.expired(); }
    bool operator==(const Listener& o) const {
      return valid() && o.valid() && owner_ == o.owner_ && same_(handler_, o.handler_);
    }
    void operator()(gx::GameObject* obj, const EventParam& p, const EventParam& p2) const {
      if (valid() && ownerAlive()) call_(obj, p, p2);
    }

   private:
    const void* owner_ = nullptr;
    std::weak_ptr<const void> token_;
    std::any handler_;
    bool (*same_)(const std::any&, const std::any&) = nullptr;
    std::function<void(gx::GameObject*, const EventParam&, const EventParam&)> call_;
  };

  // The listeners of one event name, in the order they registered.
  class MyEvent {
   public:
    void AddListener(Listener l);
    void RemoveListener(const Listener& l);
    bool has(const Listener& l) const;

    struct Entry {
      long id;
      Listener listener;
    };
    const std::vector<Entry>& entries() const { return listeners_; }
    bool hasEntry(long id) const;

   private:
    std::vector<Entry> listeners_;
    long nextId_ = 1;
  };

  static void StartListening(const std::string& eventName, const Listener& listener);
  static void StopListening(const std::string& eventName, const Listener& listener);
  static void TriggerEvent(const std::string& eventName, gx::GameObject* obj = nullptr,
                           const EventParam& param = std::nullopt, const EventParam& param2 = std::nullopt);

  // The current bus, or null.
  static EventManager* current() { return instance.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline gx::Ref<EventManager> instance;
  // Exists from construction, so a bus found by a listener before its own Awake can take registrations.
  std::map<std::string, MyEvent> eventDictionary;
};

}  // namespace gravenix
