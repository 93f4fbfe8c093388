// Registration and dispatch of named events on the scene's current bus.
#include "shell/events/EventManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(EventManager) {}

void EventManager::MyEvent::AddListener(Listener l) {
  // Owners that are gone can never be removed by their owner, so they are dropped here.
  std::erase_if(listeners_, [](const Entry& e) { return !e.listener.ownerAlive(); });
  // A second registration of the same pair would make its owner hear every event twice.
  if (has(l)) return;
  listeners_.push_back({nextId_++, std::move(l)});
}

void EventManager::MyEvent::RemoveListener(const Listener& l) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.listener == l; });
}

bool EventManager::MyEvent::has(const Listener& l) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.listener == l; });
}

bool EventManager::MyEvent::hasEntry(long id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
}

void EventManager::Awake() {
  if (EventManager* cur = instance.get(); cur && cur != this) {
    gx::Destroy(gameObject());
    return;
  }
  instance = this;
}

void EventManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void EventManager::StartListening(const std::string& eventName, const Listener& listener) {
  if (!listener.valid()) {
    gx::Log::warning("A listener of \"" + eventName + "\" has no owner; not registered");
    return;
  }
  // Listeners of the bus's own scene can be enabled before the bus has made itself current.
  if (!instance) instance = gx::GameObject::FindObjectOfType<EventManager>();
  if (!instance) {
    gx::Log::info("Have no event manager on scene");
    return;
  }
  instance->eventDictionary[eventName].AddListener(listener);
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
  EventManager* bus = instance.get();
  if (!bus) return;
  if (auto it = bus->eventDictionary.find(eventName); it != bus->eventDictionary.end())
    it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, gx::GameObject* obj, const EventParam& param,
                                const EventParam& param2) {
  EventManager* bus = instance.get();
  if (!bus) return;
  auto it = bus->eventDictionary.find(eventName);
  if (it == bus->eventDictionary.end()) return;
  // Listeners may register, unregister or tear the bus down while they run: call from a copy,
  // and only those still registered on a live bus at their turn.
  auto snapshot = it->second.entries();
  gx::Ref<EventManager> alive(bus);
  for (const auto& e : snapshot) {
    EventManager* b = alive.get();
    if (!b) return;
    auto now = b->eventDictionary.find(eventName);
    if (now == b->eventDictionary.end()) return;
    if (now->second.hasEntry(e.id)) e.listener(obj, param, param2);
  }
}

}  // namespace gravenix
