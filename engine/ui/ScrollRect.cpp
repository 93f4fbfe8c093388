// Drag scrolling, inertia and the elastic edge.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"

namespace gx {

// Scrolls by moving content's anchoredPosition, from drags, scrollBy, the normalized setters and,
// after release, LateUpdate. overshoot is the shared edge rule: it gives the correction that would
// bring content back to the edge, and callers apply it fully, partly or not at all depending on
// movementType. While dragging_ is set, scrollBy does nothing and LateUpdate only measures
// velocity_, which becomes the glide after release. Positions and velocity are in the units of
// content's parent.
GX_REGISTER(ScrollRect) {
  t.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::localPointer(Vec2 screen) const {
  RectTransform* v = view();
  Camera* cam = Camera::main();
  if (!v || !cam) return screen;
  Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Content moves in its parent's space.
  RectTransform* c = content.get();
  GameObject* parent = c && c->gameObject()->parent() ? c->gameObject()->parent() : v->gameObject();
  return parent->transform().InverseTransformPoint(w).xy();
}

Vec2 ScrollRect::overshoot(Vec2 pos) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  GameObject* parent = c && v ? c->gameObject()->parent() : nullptr;
  if (!parent) return {};
  // Content corners in the viewport's space, with the content at pos.
  Vec2 now = c->anchoredPosition();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec3 lo = v->transform().InverseTransformPoint(corners[0]);
  Vec3 hi = v->transform().InverseTransformPoint(corners[2]);
  // Carries moves from the parent's space into the viewport's, where the edges are compared; the
  // inverse takes the correction back. It matters when the two differ in scale.
  Affine toView = v->transform().worldToLocal() * parent->transform().localToWorld();
  Vec3 shift = toView.applyVector({pos.x - now.x, pos.y - now.y, 0});
  lo += shift;
  hi += shift;
  Rect vr = v->rect();
  Vec2 off{};
  auto axis = [](float cmin, float cmax, float vmin, float vmax, bool restAtMax) {
    // Content smaller than the view rests at the top (left) edge.
    if (cmax - cmin <= vmax - vmin) return restAtMax ? vmax - cmax : vmin - cmin;
    // A gap has opened at the low edge: content from -30 to 170 in a view from -50 to 50 returns
    // -20, which closes it. The next line does the same at the high edge, and covered edges give
    // 0.
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0.f;
  };
  if (horizontal) off.x = axis(lo.x, hi.x, vr.xMin(), vr.xMax(), false);
  if (vertical) off.y = axis(lo.y, hi.y, vr.yMin(), vr.yMax(), true);
  // Back to the content's parent units.
  Vec3 back = toView.inverse().applyVector({off.x, off.y, 0});
  return {back.x, back.y};
}

void ScrollRect::scrollBy(Vec2 delta) {
  RectTransform* c = content.get();
  if (!c || dragging_) return;
  Vec2 pos = c->anchoredPosition() + Vec2{horizontal ? delta.x : 0, vertical ? delta.y : 0};
  // Elastic scrolling is also held at the edge here; only drags may stretch past it.
  if (movementType != MovementType::Unrestricted) pos = pos + overshoot(pos);
  // Stops a glide left from an earlier drag, which would carry content on from the new position.
  velocity_ = {};
  c->setAnchoredPosition(pos);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = content->anchoredPosition();
  // From where the finger went down, so the content stays under it rather than lagging by the threshold.
  dragStartPointer_ = localPointer(e.pressPosition);
  // The first velocity measurement in LateUpdate starts from here, not from a position before the
  // drag.
  lastPos_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  // Measured from the press rather than the last event, so the edge resistance below is worked out
  // afresh from the unresisted position and does not build up.
  Vec2 d = localPointer(e.position) - dragStartPointer_;
  Vec2 pos = dragStartContent_ + Vec2{horizontal ? d.x : 0, vertical ? d.y : 0};
  Vec2 over = overshoot(pos);
  if (movementType == MovementType::Clamped) {
    pos = pos + over;
  } else if (movementType == MovementType::Elastic) {
    // Past the edge the content follows the finger less and less.
    Rect vr = view()->rect();
    auto rubber = [](float o, float size) {
      // Resistance grows with distance and the result stays below size: 100 past the edge of a
      // view of 200 gives 1 - 1 / 1.275, about 0.216, so content shows about 43 past it.
      if (o == 0 || size <= 0) return o;
      float sign = o < 0 ? -1.f : 1.f;
      return sign * (1 - 1 / (std::abs(o) * 0.55f / size + 1)) * size;
    };
    // Adding over alone would put content exactly at the edge; taking the resisted part off again
    // leaves it that far outside.
    pos.x += over.x - rubber(over.x, vr.width);
    pos.y += over.y - rubber(over.y, vr.height);
  }
  c->setAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // The drag branch divides by dt, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  Vec2 pos = c->anchoredPosition();
  if (dragging_) {
    Vec2 v = (pos - lastPos_) / dt;
    // Blends in the newest speed to smooth out jitter: a frame of 0.02 s takes a fifth of the
    // difference. The cap at 1 keeps a long frame from overshooting, and a finger held still lets
    // the speed fade before release.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10);
    lastPos_ = pos;
    return;
  }
  Vec2 over = overshoot(pos);
  bool moved = false;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? pos.x : pos.y;
    float& vel = axis == 0 ? velocity_.x : velocity_.y;
    float o = axis == 0 ? over.x : over.y;
    if (movementType == MovementType::Elastic && o != 0) {
      // Critically damped return to the edge.
      float k = 1 - std::exp(-dt / std::max(elasticity, 0.01f) * 2.5f);
      // k is the share of the overshoot made up in this frame. Elasticity 0.1 and dt 0.02 give 1 -
      // exp(-0.5), about 0.39; the exponential makes the return take equally long at any frame
      // rate.
      p += o * k;
      // The exponential never quite arrives, so a remainder under half a unit is covered at once.
      if (std::abs(o * (1 - k)) < 0.5f) p += o * (1 - k);
      vel = 0;
      moved = true;
    } else if (inertia && vel != 0) {
      p += vel * dt;
      // decelerationRate is the part of the speed left after one second: at 0.25, half a second
      // leaves half of it.
      vel *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
      // Decay alone would approach zero without end and keep content creeping.
      if (std::abs(vel) < 1) vel = 0;
      moved = true;
    } else {
      vel = 0;
    }
  }
  if (movementType == MovementType::Clamped) {
    // Measured again because the glide above has moved pos since over was taken. An axis that hits
    // its edge loses its speed, so it does not go on pushing there.
    Vec2 o = overshoot(pos);
    if (o.x != 0) velocity_.x = 0;
    if (o.y != 0) velocity_.y = 0;
    pos = pos + o;
    moved = true;
  }
  if (moved) c->setAnchoredPosition(pos);
  lastPos_ = pos;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return 0;
  float range = c->rect().height - v->rect().height;
  // Content that fits in the view counts as being at the top.
  if (range <= 0) return 1;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  float ctop = v->transform().InverseTransformPoint(corners[1]).y;
  float vtop = v->rect().yMax();
  // 1 is the top and 0 the bottom. With content 500 high in a view of 200, range is 300; a content
  // top 75 above the view's top gives 0.75.
  return std::clamp(1 - (ctop - vtop) / range, 0.f, 1.f);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return;
  float range = c->rect().height - v->rect().height;
  if (range <= 0) return;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  float ctop = v->transform().InverseTransformPoint(corners[1]).y;
  // The content top that n asks for: level with the view's top at 1, and the whole range above it
  // at 0, which shows the bottom end. Content then moves by the difference from where its top is
  // now.
  float want = v->rect().yMax() + (1 - std::clamp(n, 0.f, 1.f)) * range;
  Vec2 p = c->anchoredPosition();
  c->setAnchoredPosition({p.x, p.y + want - ctop});
  velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return 0;
  float range = c->rect().width - v->rect().width;
  // Content that fits rests at the left edge, which is 0 on this axis.
  if (range <= 0) return 0;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  float cleft = v->transform().InverseTransformPoint(corners[0]).x;
  // Grows as content moves left: with a range of 300, a left edge 75 beyond the view's gives 0.25.
  return std::clamp((v->rect().xMin() - cleft) / range, 0.f, 1.f);
}

void ScrollRect::setHorizontalNormalizedPosition(float n) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return;
  float range = c->rect().width - v->rect().width;
  if (range <= 0) return;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  float cleft = v->transform().InverseTransformPoint(corners[0]).x;
  // The reverse of the getter: 0.25 of a range of 300 puts content's left edge 75 to the left of
  // the view's.
  float want = v->rect().xMin() - std::clamp(n, 0.f, 1.f) * range;
  Vec2 p = c->anchoredPosition();
  c->setAnchoredPosition({p.x + want - cleft, p.y});
  // Without this, a glide still running would move content away from the position just set.
  velocity_ = {};
}

}  // namespace gx
