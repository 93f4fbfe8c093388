// The named-event bus: finding the bus, registrations and their owners, duplicates and dispatch.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/events/EventManager.h"

using namespace gravenix;

namespace {
// Exercises the static EventManager interface with small listening components that record what
// they hear. A Hearer registers when enabled and stops when disabled, so the tests control
// registration by switching its object on and off. Each delivery is kept as a Heard value, whose
// default equality lets whole lists be compared. The bus is looked up in the scene, so whether it
// exists, and when it was made relative to the listeners, decides the outcome of several tests.
struct Heard {
  gx::GameObject* obj;
  EventParam param, param2;
  bool operator==(const Heard&) const = default;
};

// Listens exactly while enabled, the way every listening behaviour of the game does.
struct Hearer : gx::Component {
  // Read on both enabling and disabling, so it must be set before the object becomes active and
  // left alone while it is.
  std::string eventName = "Restart";
  std::vector<Heard> heard;
  // Runs in the middle of a dispatch, which lets a test disable listeners or destroy the bus at
  // that moment.
  std::function<void()> onHear;
  void OnEnable() override { EventManager::StartListening(eventName, me()); }
  void OnDisable() override { EventManager::StopListening(eventName, me()); }
  void hear(gx::GameObject* obj, const EventParam& p, const EventParam& p2) {
    // Recorded before the callback runs, so the delivery counts even if the callback tears down
    // the bus.
    heard.push_back({obj, p, p2});
    if (onHear) onHear();
  }
  // Builds a new value on each call. Stopping works with it because listeners are matched by owner
  // and method, not by being the same object.
  EventManager::Listener me() { return EventManager::Listener::of(this, &Hearer::hear); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes the objects and the bus of the previous test, and the next line drops its log lines,
    // since some tests compare the log exactly.
    gx::Engine::reset();
    gx::Log::take();
  }
  void frame() { gx::Engine::get().step(1.f / 60); }
  EventManager* bus(const char* name = "EventManager") {
    return gx::GameObject::create(name)->AddComponent<EventManager>();
  }
  Hearer* hearer(const char* eventName = "Restart") {
    auto* go = gx::GameObject::create("hearer");
    // Adding the component to an active object would enable it at once and register it under the
    // default name, so the object stays off until the name is set.
    go->SetActive(false);
    auto* h = go->AddComponent<Hearer>();
    h->eventName = eventName;
    go->SetActive(true);
    return h;
  }
};
}  // namespace

TEST_F(EventManagerTest, DeliversTheArgumentsToEveryListenerOfTheName) {
  bus();
  auto* a = hearer("EffectManager_TextCrit");
  auto* b = hearer("EffectManager_TextCrit");
  auto* other = hearer("Clear");
  auto* source = gx::GameObject::create("button");
  EventManager::TriggerEvent("EffectManager_TextCrit", source, "onShowTextCrit", "0");
  const Heard expected{source, "onShowTextCrit", "0"};
  EXPECT_EQ(a->heard, std::vector<Heard>{expected});
  EXPECT_EQ(b->heard, std::vector<Heard>{expected});
  EXPECT_TRUE(other->heard.empty());
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(a->heard.size(), 1u);
  EventManager::TriggerEvent("Clear");
  // Arguments left out of the call arrive as a null object and two empty parameters.
  EXPECT_EQ(other->heard, (std::vector<Heard>{{nullptr, std::nullopt, std::nullopt}}));
}

TEST_F(EventManagerTest, NamesAreMatchedExactly) {
  bus();
  auto* h = hearer("Restart");
  // A different case, a trailing space, an empty name and two unrelated names must all miss
  // "Restart".
  for (const char* name : {"restart", "Restart ", "", "ToggleListUIHideWhenShowDialog", "LevelTextupdateUI"})
    EventManager::TriggerEvent(name, nullptr, "0");
  EXPECT_TRUE(h->heard.empty());
}

TEST_F(EventManagerTest, AListenerEnabledBeforeTheBusAwakeStillRegisters) {
  auto* go = gx::GameObject::create("EventManager");
  // Attached without running its Awake, so the bus is in the scene but not yet current. The first
  // registration has to find it there and make it current.
  auto* early = static_cast<EventManager*>(go->attach(std::make_unique<EventManager>(), false));
  EXPECT_EQ(EventManager::current(), nullptr);
  auto* h = hearer();
  EXPECT_EQ(EventManager::current(), early);
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 1u);
}

TEST_F(EventManagerTest, WithoutABusRaisingAndStoppingSayNothingAndRegistrationIsDropped) {
  EventManager::TriggerEvent("Restart");
  auto* h = hearer();
  auto lines = gx::Log::take();
  // The single line comes from the failed registration; raising the event before it added none.
  EXPECT_EQ(lines, (std::vector<gx::LogLine>{{gx::Log::Level::Info, "Have no event manager on scene"}}));
  h->gameObject()->SetActive(false);  // stops listening on no bus
  EXPECT_TRUE(gx::Log::take().empty());
  h->gameObject()->SetActive(true);
  gx::Log::take();
  bus();
  EventManager::TriggerEvent("Restart");
  // The registration was dropped, not kept for later, so a bus created afterwards does not know
  // this listener.
  EXPECT_TRUE(h->heard.empty());
}

TEST_F(EventManagerTest, ASecondBusRemovesItselfAndTheFirstKeepsItsListeners) {
  auto* first = bus("first");
  auto* h = hearer();
  gx::Ref<gx::GameObject> second(gx::GameObject::create("second"));
  second->AddComponent<EventManager>();
  EXPECT_EQ(EventManager::current(), first);
  // The surplus bus is removed only when the frame is processed; until then it exists but is not
  // current.
  frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(EventManager::current(), first);
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 1u);
}

TEST_F(EventManagerTest, ReEnabledListenerHearsEachEventOnce) {
  bus();
  auto* h = hearer();
  for (int i = 0; i < 3; ++i) {
    h->gameObject()->SetActive(false);
    // Raised while the listener is off, so it must not be heard. Three rounds would also expose
    // registrations that pile up: the two events below must give two entries, not more.
    EventManager::TriggerEvent("Restart");
    h->gameObject()->SetActive(true);
  }
  EXPECT_TRUE(h->heard.empty());
  EventManager::TriggerEvent("Restart");
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 2u);
}

TEST_F(EventManagerTest, RegisteringTheSamePairTwiceIsHeardOnce) {
  bus();
  auto* h = hearer();
  EventManager::StartListening("Restart", h->me());
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 1u);
}

TEST_F(EventManagerTest, StoppingWhatWasNeverStartedChangesNothing) {
  bus();
  auto* h = hearer();
  auto* stranger = hearer("Clear");
  // The name is known but the owner is not registered under it; the next call has a known owner
  // and an unknown name. Neither may remove the existing registration.
  EventManager::StopListening("Restart", stranger->me());
  EventManager::StopListening("Unknown", h->me());
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 1u);
}

TEST_F(EventManagerTest, AListenerNeverRunsAfterItsOwnerIsDestroyed) {
  bus();
  auto* go = gx::GameObject::create("careless");
  auto* h = go->AddComponent<Hearer>();
  // Registered by hand and never stopped: destruction alone must silence it.
  EventManager::StartListening("Clear", h->me());
  auto* keeper = hearer("Clear");
  gx::DestroyImmediate(go);
  EventManager::TriggerEvent("Clear");
  // The other listener still gets the event, so the dead entry does not cut the dispatch short.
  EXPECT_EQ(keeper->heard.size(), 1u);
}

TEST_F(EventManagerTest, AListenerWithoutOwnerIsRefused) {
  bus();
  EventManager::StartListening("Restart", EventManager::Listener::of<Hearer>(nullptr, &Hearer::hear));
  EXPECT_TRUE(gx::Log::contains("has no owner"));
  EventManager::TriggerEvent("Restart");  // nothing to call, nothing to crash
}

TEST_F(EventManagerTest, ListenersStoppedOrBusDestroyedDuringADispatchAreNotCalled) {
  bus();
  auto* first = hearer();
  auto* second = hearer();
  // The first listener was registered earlier and is called earlier, so it can switch off the
  // second before its turn in the same dispatch.
  first->onHear = [&] { second->gameObject()->SetActive(false); };
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(first->heard.size(), 1u);
  EXPECT_TRUE(second->heard.empty());

  // Enabling registers the second again, behind the first, so the order needed for the next step
  // is kept.
  second->gameObject()->SetActive(true);
  // The bus disappears while it is still delivering; the dispatch must end without reaching the
  // second listener.
  first->onHear = [&] { gx::DestroyImmediate(EventManager::current()->gameObject()); };
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(first->heard.size(), 2u);
  EXPECT_TRUE(second->heard.empty());
  EXPECT_EQ(EventManager::current(), nullptr);
}

TEST_F(EventManagerTest, ANewBusAfterTheOldOneIsDestroyedStartsEmpty) {
  auto* old = bus("old");
  auto* h = hearer();
  gx::DestroyImmediate(old->gameObject());
  EXPECT_EQ(EventManager::current(), nullptr);
  auto* fresh = bus("fresh");
  EXPECT_EQ(EventManager::current(), fresh);
  EventManager::TriggerEvent("Restart");
  // Registrations belong to one bus and are not carried over; the listener has to be enabled again
  // to join the new one.
  EXPECT_TRUE(h->heard.empty());
  h->gameObject()->SetActive(false);
  h->gameObject()->SetActive(true);
  EventManager::TriggerEvent("Restart");
  EXPECT_EQ(h->heard.size(), 1u);
}
