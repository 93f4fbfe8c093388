// Finds the reachable buttons by hit-testing one draw list, orders them as they are read, and moves the ring.
#include "shell/ui/FocusWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusRing.h"

namespace gravenix {

namespace {
using gx::Input;
using gx::KeyCode;

struct Stop {
  gx::GameObject* object;
  gx::PixelRect rect;
  float cx() const { return (rect.x0 + rect.x1) / 2; }
  float cy() const { return (rect.y0 + rect.y1) / 2; }
};

gx::PixelRect windowRect(const gx::RectTransform& rt, const gx::Affine& view) {
  gx::Vec3 corners[4];
  rt.GetWorldCorners(corners);
  gx::PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const gx::Vec3& c : corners) {
    gx::Vec3 w = view.apply(c);
    r.x0 = std::min(r.x0, w.x);
    r.y0 = std::min(r.y0, w.y);
    r.x1 = std::max(r.x1, w.x);
    r.y1 = std::max(r.y1, w.y);
  }
  return r;
}

// Buttons and switches: what a click does something to. A text box keeps its own keys.
bool pressable(const gx::GameObject& g) {
  for (auto& c : g.components()) {
    auto* s = dynamic_cast<const gx::Selectable*>(c.get());
    if (!s || !s->enabled()) continue;
    if ((dynamic_cast<const gx::Button*>(s) || dynamic_cast<const gx::Toggle*>(s)) && s->IsInteractable()) return true;
  }
  return false;
}

gx::ScrollRect* scrollAround(gx::GameObject& g) {
  for (gx::GameObject* p = g.parent(); p; p = p->parent())
    if (auto* s = p->GetComponent<gx::ScrollRect>(); s && s->enabled()) return s;
  return nullptr;
}

bool within(gx::GameObject* g, const gx::GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

gx::RectTransform* viewOf(gx::ScrollRect& s) {
  if (gx::RectTransform* v = s.viewport.get()) return v;
  return s.GetComponent<gx::RectTransform>();
}

std::vector<Stop> collect() {
  std::vector<Stop> out;
  gx::Camera* cam = gx::Camera::main();
  gx::UiLayout::run();
  const std::vector<gx::DrawItem> items = gx::DrawList::build(cam);
  const gx::Affine view = gx::Camera::worldToWindowOf(cam);
  auto reaches = [&](gx::Vec2 at, const gx::GameObject* target, bool orInside) {
    gx::GameObject* hit = gx::PointerPicker::pressHandler(gx::PointerPicker::pickUiAmong(items, at));
    return orInside ? within(hit, target) : hit == target;
  };
  gx::Engine::get().forEachObject(
      [&](gx::GameObject& g) {
        if (!g.activeInHierarchy() || g.isPendingDestroy() || !pressable(g)) return;
        auto* rt = g.GetComponent<gx::RectTransform>();
        if (!rt) return;
        Stop s{&g, windowRect(*rt, view)};
        if (s.rect.empty()) return;
        if (gx::ScrollRect* scroll = scrollAround(g)) {
          gx::RectTransform* v = viewOf(*scroll);
          if (!v) return;
          gx::PixelRect vr = windowRect(*v, view);
          if (!reaches({(vr.x0 + vr.x1) / 2, (vr.y0 + vr.y1) / 2}, scroll->gameObject(), true)) return;
        } else if (!reaches({s.cx(), s.cy()}, &g, false)) {
          return;
        }
        out.push_back(s);
      },
      false);
  // Rows first: a stop belongs to the row of the first stop above it whose middle it shares.
  std::stable_sort(out.begin(), out.end(), [](const Stop& a, const Stop& b) { return a.cy() < b.cy(); });
  std::vector<std::vector<Stop>> rows;
  for (const Stop& s : out) {
    if (!rows.empty()) {
      const Stop& lead = rows.back().front();
      if (s.cy() < lead.rect.y1 && s.cy() - lead.cy() < (lead.rect.height() + s.rect.height()) / 4) {
        rows.back().push_back(s);
        continue;
      }
    }
    rows.push_back({s});
  }
  out.clear();
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const Stop& a, const Stop& b) { return a.cx() < b.cx(); });
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// A button scrolled out of its view comes into it, with a little room, before it wears the ring.
void scrollIntoView(gx::GameObject& g) {
  gx::ScrollRect* scroll = scrollAround(g);
  auto* rt = g.GetComponent<gx::RectTransform>();
  gx::RectTransform* v = scroll ? viewOf(*scroll) : nullptr;
  if (!v || !rt) return;
  gx::UiLayout::run();
  gx::Vec3 bc[4], vc[4];
  rt->GetWorldCorners(bc);
  v->GetWorldCorners(vc);
  const gx::Transform& vt = v->transform();
  gx::Vec3 b0 = vt.InverseTransformPoint(bc[0]), b2 = vt.InverseTransformPoint(bc[2]);
  gx::Vec3 v0 = vt.InverseTransformPoint(vc[0]), v2 = vt.InverseTransformPoint(vc[2]);
  const float room = FocusRing::kGap + FocusRing::kWidth + 4;
  gx::Vec2 move{0, 0};
  if (scroll->vertical) {
    if (b2.y + room > v2.y)
      move.y = v2.y - b2.y - room;
    else if (b0.y - room < v0.y)
      move.y = v0.y - b0.y + room;
  }
  if (scroll->horizontal) {
    if (b2.x + room > v2.x)
      move.x = v2.x - b2.x - room;
    else if (b0.x - room < v0.x)
      move.x = v0.x - b0.x + room;
  }
  if (move.x == 0 && move.y == 0) return;
  scroll->StopMovement();
  scroll->scrollBy(move);
}

bool typing() {
  bool any = false;
  gx::Engine::get().forEachObject(
      [&](gx::GameObject& g) {
        if (auto* f = g.GetComponent<gx::InputField>(); f && f->isFocused()) any = true;
      },
      false);
  return any;
}

gx::Component* topLayer() {
  std::vector<gx::Component*> open = BackKey::layers();
  return open.empty() ? nullptr : open.back();
}

// The layer that was on top when the focus was set: another one opening or this one closing ends it.
gx::Ref<gx::Component> focusLayer;
}  // namespace

std::vector<gx::GameObject*> FocusWalk::reachable() {
  std::vector<gx::GameObject*> out;
  for (const Stop& s : collect()) out.push_back(s.object);
  return out;
}

gx::GameObject* FocusWalk::focused() { return focused_.get(); }

void FocusWalk::focus(gx::GameObject* button) {
  focused_ = button;
  focusLayer = topLayer();
  if (button) scrollIntoView(*button);
  FocusRing::show(button);
}

void FocusWalk::clear() {
  focused_.reset();
  focusLayer.reset();
  FocusRing::show(nullptr);
}

void FocusWalk::step(bool backwards) {
  std::vector<gx::GameObject*> list = reachable();
  if (list.empty()) return clear();
  auto it = std::find(list.begin(), list.end(), focused_.get());
  const int n = static_cast<int>(list.size());
  int at =
      it == list.end() ? (backwards ? n - 1 : 0) : (static_cast<int>(it - list.begin()) + (backwards ? n - 1 : 1)) % n;
  focus(list[static_cast<size_t>(at)]);
}

void FocusWalk::move(int dx, int dy) {
  std::vector<Stop> stops = collect();
  auto from = std::find_if(stops.begin(), stops.end(), [](const Stop& s) { return s.object == focused_.get(); });
  if (from == stops.end()) {
    if (!stops.empty()) focus(stops.front().object);
    return;
  }
  const float ox = from->cx(), oy = from->cy();
  const Stop* best = nullptr;
  float bestScore = 0;
  for (const Stop& s : stops) {
    float vx = s.cx() - ox, vy = s.cy() - oy;
    float along = vx * dx + vy * dy, across = std::abs(vx * dy - vy * dx);
    // Within a wide cone of the arrow's way, the nearest; a step sideways costs twice a step ahead.
    if (along < 1 || across > 2 * along) continue;
    float score = along + 2 * across;
    if (!best || score < bestScore) best = &s, bestScore = score;
  }
  if (best) focus(best->object);
}

namespace {
// A click on g from the keys, as the pointer's would be.
bool click(gx::GameObject* g) {
  if (!g || !g->activeInHierarchy() || !pressable(*g)) return false;
  gx::Ref<gx::GameObject> target(g);
  gx::PointerEvent ev;
  ev.pointerPress = ev.pointerEnter = target;
  ev.eligibleForClick = true;
  // Every behaviour on the object hears the click, as from the pointer, in case one closes the others.
  std::vector<gx::Ref<gx::Component>> comps;
  for (auto& c : g->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (gx::Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnPointerClick(ev);
  return true;
}
}  // namespace

bool FocusWalk::press() { return click(focused_.get()); }

void FocusWalk::setDefault(gx::Component* owner, std::string childPath) {
  std::erase_if(defaults_, [owner](const Default& d) { return !d.owner || d.owner.get() == owner; });
  defaults_.push_back({gx::Ref<gx::Component>(owner), std::move(childPath)});
}

bool FocusWalk::pressDefault() {
  std::erase_if(defaults_, [](const Default& d) { return !d.owner; });
  if (defaults_.empty()) return false;
  const std::vector<gx::GameObject*> list = reachable();
  for (auto it = defaults_.rbegin(); it != defaults_.rend(); ++it) {
    gx::Component* owner = it->owner.get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    gx::GameObject* button = owner->gameObject()->findChild(it->childPath);
    // Only the dialog on top answers: a default behind it is not reachable.
    if (button && std::find(list.begin(), list.end(), button) != list.end()) return click(button);
  }
  return false;
}

void FocusWalk::setLead(gx::Component* owner, Lead lead) {
  leadOwner_ = owner;
  lead_ = std::move(lead);
}

bool FocusWalk::leadLive() {
  gx::Component* o = leadOwner_.get();
  return o && o->isActiveAndEnabled() && lead_.available && lead_.step && lead_.available();
}

void FocusWalk::poll() {
  const long frame = gx::Time::frameCount();
  if (frame == lastFrame_) return;
  lastFrame_ = frame;

  if (focused_) {
    gx::GameObject* g = focused_.get();
    if (!g->activeInHierarchy() || g->isPendingDestroy() || !pressable(*g) || topLayer() != focusLayer.get() ||
        Input::pointerPressedThisFrame())
      clear();
  } else if (FocusRing::ring()) {
    FocusRing::show(nullptr);
  }

  const bool tab = Input::GetKeyDown(KeyCode::Tab);
  const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
  const int dx = Input::GetKeyDown(KeyCode::RightArrow) - Input::GetKeyDown(KeyCode::LeftArrow);
  const int dy = Input::GetKeyDown(KeyCode::DownArrow) - Input::GetKeyDown(KeyCode::UpArrow);
  if (!tab && !enter && dx == 0 && dy == 0) return;
  // Ctrl and Alt make shortcuts of these keys (Alt+Enter is the full screen), and a text box types them.
  if (Input::GetKey(KeyCode::Control) || Input::GetKey(KeyCode::Alt) || typing()) return;
  const bool back = Input::GetKey(KeyCode::Shift);

  if (enter) {
    if (!press()) pressDefault();
    return;
  }
  const bool lead = leadLive();
  if (dx != 0 || dy != 0) {
    if (lead)
      clear();
    else
      move(dx, dy);
    return;
  }
  if (!lead) return step(back);

  std::vector<gx::GameObject*> list = reachable();
  auto it = std::find(list.begin(), list.end(), focused_.get());
  if (it != list.end()) {
    const bool runsOff = back ? it == list.begin() : std::next(it) == list.end();
    if (!runsOff) return focus(back ? *std::prev(it) : *std::next(it));
  }
  // On the screen's own stops, or off the end of the buttons back to them.
  clear();
  if (lead_.step(back)) return;
  if (!list.empty()) focus(back ? list.back() : list.front());
}

void FocusWalk::resetForTests() {
  clear();
  leadOwner_.reset();
  lead_ = {};
  defaults_.clear();
  lastFrame_ = -1;
}

}  // namespace gravenix
