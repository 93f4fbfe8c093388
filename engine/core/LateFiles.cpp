// The late files still expected, and the waiters run as they arrive.
#include "engine/core/LateFiles.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/LatePack.h"

namespace gx {

struct LateFiles::State {
  bool asked = false;
  std::set<std::filesystem::path> files;
  bool toldNeed = false;
  struct Waiter {
    int handle;
    std::weak_ptr<const void> owner;
    std::function<void()> callback;
  };
  std::vector<Waiter> waiters;
  int nextHandle = 1;
};

LateFiles::State& LateFiles::state() {
  static State s;
  if (!s.asked) {
    s.asked = true;
    for (auto& f : LatePack::expected()) s.files.insert(f.lexically_normal());
    if (!s.files.empty()) Log::info("LateFiles: " + std::to_string(s.files.size()) + " files arrive after the start");
  }
  return s;
}

void LateFiles::expect(std::vector<std::filesystem::path> files) {
  State& s = state();
  s.files.clear();
  for (auto& f : files) s.files.insert(f.lexically_normal());
  s.waiters.clear();
  s.toldNeed = false;
}

bool LateFiles::pending(const std::filesystem::path& file) {
  State& s = state();
  return !s.files.empty() && s.files.count(file.lexically_normal()) > 0;
}

bool LateFiles::anyPending() { return !state().files.empty(); }

void LateFiles::need(const std::filesystem::path& file) {
  State& s = state();
  if (s.files.empty() || s.toldNeed) return;
  s.toldNeed = true;
  Log::info("LateFiles: waiting for " + file.string());
  LatePack::showNeeded(file);
}

int LateFiles::whenArrived(const Object& owner, std::function<void()> callback) {
  State& s = state();
  if (s.files.empty()) {
    callback();
    return 0;
  }
  int h = s.nextHandle++;
  s.waiters.push_back({h, owner.lifetime(), std::move(callback)});
  return h;
}

void LateFiles::unsubscribe(int handle) {
  std::erase_if(state().waiters, [&](const State::Waiter& w) { return w.handle == handle; });
}

void LateFiles::arrived() {
  State& s = state();
  if (s.files.empty()) return;
  Log::info("LateFiles: the late files arrived");
  s.files.clear();
  s.toldNeed = false;
  // From a snapshot, each waiter checked at its turn: a callback may unsubscribe one still to come.
  auto now = s.waiters;
  for (auto& w : now) {
    auto it = std::find_if(s.waiters.begin(), s.waiters.end(), [&](auto& x) { return x.handle == w.handle; });
    if (it == s.waiters.end()) continue;
    s.waiters.erase(it);
    if (!w.owner.expired()) w.callback();
  }
}

}  // namespace gx
