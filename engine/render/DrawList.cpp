// Tree walk that collects and orders graphics.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentKinds.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace gx {

namespace {
struct State {
  float alpha = 1;
  bool interactable = true, blocks = true;
  std::optional<PixelRect> clip;
  Canvas* canvas = nullptr;
  Rect parentRect;  // the rectangle of the object's parent, as RectTransform::parentRect() finds it
};

struct Keyed {
  DrawItem item;
  int order = 0;
  float z = 0;
  long seq = 0;
};

struct Bucket {
  Canvas* canvas;
  long firstSeq;
  std::vector<DrawItem> items;
};

struct Walk {
  Affine view;
  PixelRect viewport;
  std::vector<Keyed> world;
  std::vector<Bucket> overlay;
  long seq = 0;
  std::vector<Graphic*> graphics_;
  std::vector<CanvasGroup*> groups_;

  PixelRect rectOnWindow(const RectTransform& rt) const {
    Vec3 c[4];
    rt.GetWorldCorners(c);
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : c) {
      Vec3 w = view.apply(p);
      r.x0 = std::min(r.x0, w.x);
      r.y0 = std::min(r.y0, w.y);
      r.x1 = std::max(r.x1, w.x);
      r.y1 = std::max(r.y1, w.y);
    }
    return r;
  }

  // An image wholly beside the mask that clips it (a level button scrolled out of its list) draws
  // nothing there and cannot be hit; shadows and outlines draw beside it, so theirs stay. own is its
  // object's rectangle, which it draws inside.
  bool besideClip(const Graphic& g, const State& s, bool effects, const Rect& own) const {
    if (!s.clip || effects || !g.drawsInsideRect()) return false;
    Affine m = view * g.transform().localToWorld();
    PixelRect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec3 p : {Vec3{own.xMin(), own.yMin(), 0}, Vec3{own.xMin(), own.yMax(), 0}, Vec3{own.xMax(), own.yMin(), 0},
                   Vec3{own.xMax(), own.yMax(), 0}}) {
      Vec3 w = m.apply(p);
      box = {std::min(box.x0, w.x), std::min(box.y0, w.y), std::max(box.x1, w.x), std::max(box.y1, w.y)};
    }
    PixelRect c = s.clip->intersect(viewport);
    // Two pixels of room for the whole pixels the clip and the draw are rounded to.
    constexpr float kRoom = 2;
    return box.x1 + kRoom < c.x0 || box.x0 - kRoom > c.x1 || box.y1 + kRoom < c.y0 || box.y0 - kRoom > c.y1;
  }

  void add(Graphic* g, const State& s) {
    DrawItem it{g,        g->gameObject(), s.canvas, s.alpha, s.clip, !g->isWorldRenderer() && s.canvas,
                s.blocks, s.interactable};
    Canvas* c = s.canvas;
    if (it.ui && c->renderMode == RenderMode::ScreenSpaceOverlay) {
      auto b = std::find_if(overlay.begin(), overlay.end(), [&](const Bucket& x) { return x.canvas == c; });
      if (b == overlay.end()) {
        overlay.push_back({c, seq, {}});
        b = overlay.end() - 1;
      }
      b->items.push_back(it);
    } else if (it.ui) {
      world.push_back({it, c->sortingOrder, c->transform().position().z, seq});
    } else {
      world.push_back({it, g->sortingOrder, g->transform().position().z, seq});
    }
    ++seq;
  }

  static bool receivesPointer(const GameObject& go) {
    for (auto& c : go.components())
      if (c->enabled() && c->receivesPointer()) return true;
    return false;
  }

  // A pointer handler with only a rectangle still takes hits, in the place a graphic would draw.
  void addHitArea(GameObject& go, const State& s) {
    DrawItem it{nullptr, &go, s.canvas, s.alpha, s.clip, true, s.blocks, s.interactable};
    if (s.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
      auto b = std::find_if(overlay.begin(), overlay.end(), [&](const Bucket& x) { return x.canvas == s.canvas; });
      if (b == overlay.end()) {
        overlay.push_back({s.canvas, seq, {}});
        b = overlay.end() - 1;
      }
      b->items.push_back(it);
    } else {
      world.push_back({it, s.canvas->sortingOrder, s.canvas->transform().position().z, seq});
    }
    ++seq;
  }

  void visit(GameObject& go, State s) {
    if (!go.activeSelf()) return;
    // One pass sorts the object's components by role.
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rm = nullptr;
    RectTransform* rt = nullptr;
    bool effects = false;
    graphics_.clear();
    groups_.clear();
    for (auto& comp : go.components()) {
      Component* c = comp.get();
      if (c->isPendingDestroyOrDead()) continue;
      std::uint32_t k = ComponentKinds::of(*c);
      if (!k) continue;
      if (k & ComponentKinds::Graphic) graphics_.push_back(static_cast<Graphic*>(c));
      if ((k & ComponentKinds::CanvasGroup)) groups_.push_back(static_cast<CanvasGroup*>(c));
      if ((k & ComponentKinds::Canvas) && !canvas) canvas = static_cast<Canvas*>(c);
      if ((k & ComponentKinds::Mask) && !mask) mask = static_cast<Mask*>(c);
      if ((k & ComponentKinds::RectMask2D) && !rm) rm = static_cast<RectMask2D*>(c);
      if ((k & ComponentKinds::RectTransform) && !rt) rt = static_cast<RectTransform*>(c);
      if (k & ComponentKinds::Shadow) effects = true;
    }
    for (auto* cg : groups_) {
      if (!cg->enabled()) continue;
      float a = std::clamp(cg->groupAlpha, 0.f, 1.f);
      if (cg->ignoreParentGroups) {
        s.alpha = a;
        s.interactable = cg->interactable;
        s.blocks = cg->blocksRaycasts;
      } else {
        s.alpha *= a;
        s.interactable = s.interactable && cg->interactable;
        s.blocks = s.blocks && cg->blocksRaycasts;
      }
    }
    if (canvas && canvas->enabled() && (!s.canvas || canvas->overrideSorting)) s.canvas = canvas;
    bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic;
    Rect own = rt ? rt->rectWithin(s.parentRect) : Rect{};
    for (auto* g : graphics_)
      if (g->enabled() && !hideOwn && !(rt && besideClip(*g, s, effects, own))) add(g, s);
    if (graphics_.empty() && rt && s.canvas && receivesPointer(go)) addHitArea(go, s);
    if (rt && ((mask && mask->enabled()) || (rm && rm->enabled()))) {
      PixelRect r = rectOnWindow(*rt);
      s.clip = s.clip ? s.clip->intersect(r) : r;
      // A mask wholly beside the window (a scrolled list on a panel waiting off screen) lets nothing
      // below it be drawn or hit.
      if (s.clip->intersect(viewport).empty()) return;
    }
    s.parentRect = own;
    for (auto& ch : go.children()) visit(*ch, s);
  }
};
}  // namespace

void DrawList::layoutAll() { UiLayout::run(); }

std::vector<DrawItem> DrawList::build(const Camera* cam) {
  Walk w;
  w.view = Camera::worldToWindowOf(cam);
  w.viewport = Screen::viewport();
  for (auto& scene : Engine::get().scenes())
    for (auto& root : scene->roots()) w.visit(*root, State{});
  std::stable_sort(w.world.begin(), w.world.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  std::stable_sort(w.overlay.begin(), w.overlay.end(), [](const Bucket& a, const Bucket& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.firstSeq < b.firstSeq;
  });
  std::vector<DrawItem> out;
  out.reserve(w.world.size() + 64);
  for (auto& k : w.world) out.push_back(k.item);
  for (auto& b : w.overlay) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

}  // namespace gx
