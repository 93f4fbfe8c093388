// Anchor arithmetic and the localPosition/anchoredPosition bookkeeping.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ComponentKinds.h"

namespace gx {

GX_REGISTER(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .extra(
          [](RectTransform& rt, const Json& j, LoadContext& ctx) {
            if (!j.contains("anchoredPosition")) return;
            Vec2 p;
            try {
              FieldCodec<Vec2>::read(p, j["anchoredPosition"], ctx);
            } catch (const std::exception& e) {
              Log::warning(ctx.where + ": bad anchoredPosition: " + e.what());
              return;
            }
            rt.setPendingAnchoredPosition(p);
          },
          [](const RectTransform& rt, Json& j, SaveContext& ctx) {
            j["anchoredPosition"] = FieldCodec<Vec2>::write(rt.anchoredPosition(), ctx);
          });
}

namespace {
const RectTransform* parentRt(const RectTransform& rt) {
  GameObject* p = rt.gameObject() ? rt.gameObject()->parent() : nullptr;
  if (!p) return nullptr;
  // GetComponent<RectTransform> by the component's cached role rather than a cast per component:
  // every rectangle asks this all the way up, for every object laid out, twice a frame.
  Component* c =
      p->findComponent([](const Component& k) { return (ComponentKinds::of(k) & ComponentKinds::RectTransform) != 0; });
  return static_cast<const RectTransform*>(c);
}
}  // namespace

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRt(*this);
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Rect RectTransform::rectWithin(const Rect& pr) const {
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::anchorReference() const { return anchorReferenceWithin(parentRect()); }

Vec2 RectTransform::anchorReferenceWithin(const Rect& pr) const {
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  Vec2 ref{pr.x + pr.width * ax, pr.y + pr.height * ay};
  if (anchorMin.y == anchorMax.y && anchorMin.y == 1) ref.y -= coveredTop_;
  if (anchorMin.y == anchorMax.y && anchorMin.y == 0) ref.y += coveredBottom_;
  return ref;
}

void RectTransform::sync() const {
  if (gameObject()) syncWithin(parentRect());
}

void RectTransform::syncWithin(const Rect& parentRect) const {
  if (!gameObject()) return;
  Vec2 ref = anchorReferenceWithin(parentRect);
  Transform& tr = transform();
  const void* parent = gameObject()->parent();
  if (hasPending_) {
    Vec3 lp = tr.localPosition();
    tr.setLocalPosition({ref.x + pending_.x, ref.y + pending_.y, lp.z});
    hasPending_ = false;
  } else if (refKnown_ && parent == lastParent_ && !(ref == lastRef_)) {
    Vec3 lp = tr.localPosition();
    tr.setLocalPosition({lp.x + ref.x - lastRef_.x, lp.y + ref.y - lastRef_.y, lp.z});
  }
  lastRef_ = ref;
  lastParent_ = parent;
  refKnown_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  sync();
  Vec3 lp = transform().localPosition();
  return {lp.x - lastRef_.x, lp.y - lastRef_.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) { setAnchoredPositionWithin(p, parentRect()); }

void RectTransform::setAnchoredPositionWithin(Vec2 p, const Rect& parentRect) {
  syncWithin(parentRect);
  Vec3 lp = transform().localPosition();
  transform().setLocalPosition({lastRef_.x + p.x, lastRef_.y + p.y, lp.z});
}

void RectTransform::setSize(Vec2 s) {
  Rect pr = parentRect();
  sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  Vec2 keep = anchoredPosition();
  anchorMin = min;
  anchorMax = max;
  refKnown_ = false;
  setAnchoredPosition(keep);
}

void RectTransform::setPivot(Vec2 p) {
  Vec2 keep = anchoredPosition();
  pivot = p;
  refKnown_ = false;
  setAnchoredPosition(keep);
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  Affine m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.apply(out[i]);
}

}  // namespace gx
