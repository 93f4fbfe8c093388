// The back key's one rule: a stack of open layers above a list of screen actions.
#include "shell/ui/BackKey.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace gravenix {

bool BackKey::live(const Entry& e) {
  gx::Component* c = e.owner.get();
  return c && !c->isPendingDestroyOrDead() && c->isActiveAndEnabled();
}

void BackKey::prune() {
  // Dead owners go; an inactive one stays, since a panel hidden and shown again is still the same layer.
  auto dead = [](const Entry& e) {
    gx::Component* c = e.owner.get();
    return !c || c->isPendingDestroyOrDead();
  };
  std::erase_if(layers_, dead);
  std::erase_if(screens_, dead);
}

void BackKey::push(gx::Component* owner, Action close) {
  if (!owner) return;
  pop(owner);
  layers_.push_back({gx::Ref<gx::Component>(owner), std::move(close)});
}

void BackKey::pop(const gx::Component* owner) {
  std::erase_if(layers_, [owner](const Entry& e) { return e.owner.get() == owner; });
}

void BackKey::pop(const gx::GameObject* object) {
  if (!object) return;
  std::erase_if(layers_, [object](const Entry& e) {
    gx::Component* c = e.owner.get();
    return c && c->gameObject() == object;
  });
}

bool BackKey::isOpen(const gx::Component* owner) {
  return std::any_of(layers_.begin(), layers_.end(),
                     [owner](const Entry& e) { return e.owner.get() == owner && live(e); });
}

void BackKey::setScreenAction(gx::Component* owner, Action action, Rank rank) {
  if (!owner) return;
  std::erase_if(screens_, [owner](const Entry& e) { return e.owner.get() == owner; });
  screens_.push_back({gx::Ref<gx::Component>(owner), std::move(action), rank});
}

bool BackKey::runScreen() {
  const Entry* best = nullptr;
  for (const Entry& e : screens_)
    if (live(e) && (!best || e.rank >= best->rank)) best = &e;
  if (!best) return false;
  // A copy: the action may load a scene or set another action.
  Action act = best->action;
  gx::Log::info("BackKey: the screen's own answer, by '" + best->owner->gameObject()->name() + "'");
  if (act) act();
  return true;
}

void BackKey::poll() {
  if (!gx::Input::GetKeyDown(gx::KeyCode::Escape)) {
    // Forgotten between presses, so a frame count that starts again (a new run of the engine) still acts.
    lastFrame_ = -1;
    return;
  }
  const long frame = gx::Time::frameCount();
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  press();
}

bool BackKey::press() {
  prune();
  // Copied out before the call: a close may open or close other layers.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (!live(*it)) continue;
    Action close = it->action;
    gx::Component* owner = it->owner.get();
    gx::Log::info("BackKey: closing '" + owner->gameObject()->name() + "'");
    // Taken off first, so a close that fades out lets the next press reach the layer beneath.
    layers_.erase(std::next(it).base());
    if (close) close();
    return true;
  }
  return runScreen();
}

std::vector<gx::Component*> BackKey::layers() {
  prune();
  std::vector<gx::Component*> out;
  for (const Entry& e : layers_)
    if (live(e)) out.push_back(e.owner.get());
  return out;
}

void BackKey::resetForTests() {
  layers_.clear();
  screens_.clear();
  lastFrame_ = -1;
}

}  // namespace gravenix

