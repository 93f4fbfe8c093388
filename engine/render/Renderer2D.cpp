// Renderer set-up, the frame draw and screenshots.
#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentKinds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TurnedCopies.h"
#include "engine/render/WorldRenderers.h"
#include "engine/ui/Shadow.h"

namespace gx {

Renderer2D& Renderer2D::get() {
  static Renderer2D r;
  if (!r.registered_) {
    r.registered_ = true;
    Engine::get().addSystem(&r);
  }
  return r;
}

bool Renderer2D::init(SDL_Window* window, bool software) {
  shutdown();
  drawnOnce_ = false;  // a new target holds nothing yet
  window_ = window;
  software_ = software || !window;
  if (window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Screen::setSize(w, h);
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (software) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      // Otherwise SDL brings up OpenGL just to show the software frame.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
      int ww = w;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      Screen::setSize(w, h);
      // On high-density displays events arrive in window points, drawing happens in pixels.
      Input::setWindowScale(ww > 0 ? static_cast<float>(w) / ww : 1.f);
    }
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    target_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
  }
  if (!renderer_) {
    Log::error(std::string("Renderer2D: no renderer (") + SDL_GetError() + "); nothing will be drawn");
    if (target_) SDL_FreeSurface(target_);
    target_ = nullptr;
    window_ = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  TextureCache::get().bind(renderer_);
  ScaledCopies::get().bind(software_ ? renderer_ : nullptr);
  TurnedCopies::get().bind(software_ ? renderer_ : nullptr);
  if (const char* check = std::getenv("GRAVENIX_CHECK_FRAMES")) checkFrames_ = std::string(check) == "1";
  return true;
}

void Renderer2D::shutdown() {
  lastItems_.clear();
  lastRects_.clear();
  shown_.clear();
  if (!renderer_) return;
  TextCache::get().clear();
  ScaledCopies::get().bind(nullptr);
  TurnedCopies::get().bind(nullptr);
  TextureCache::get().bind(nullptr);
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (target_) SDL_FreeSurface(target_);
  target_ = nullptr;
  window_ = nullptr;
}

void Renderer2D::setWindowSize(int w, int h) {
  int oldW = Screen::width(), oldH = Screen::height();
  if (renderer_ && window_) {
    // A window reports points; drawing happens in the renderer's pixels.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw > 0 && ph > 0) {
      if (ww > 0) Input::setWindowScale(static_cast<float>(pw) / ww);
      w = pw;
      h = ph;
    }
  }
  Screen::setSize(w, h);
  if (Screen::width() == oldW && Screen::height() == oldH && ready()) return;
  TextureCache::get().screenResized();
  if (ready() && headless()) init(nullptr, true);  // the surface has the window's size
}

namespace {
// Beyond this many separate changed parts, or this share of the screen, painting it all is simpler.
constexpr size_t kMaxDamageRects = 8;
constexpr float kMaxDamageShare = 0.6f;

SDL_Rect wholePixels(const PixelRect& r) {
  return SDL_Rect{static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                  static_cast<int>(r.y1 - r.y0)};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool touches(const PixelRect& r, const SDL_Rect& d) {
  return !r.empty() && r.x0 < d.x + d.w && d.x < r.x1 && r.y0 < d.y + d.h && d.y < r.y1;
}

// Adds d to the parts, joined with every part it meets, then whatever the joined part has come to meet.
void addPart(std::vector<SDL_Rect>& parts, SDL_Rect d) {
  for (size_t k = 0; k < parts.size();) {
    if (meets(parts[k], d)) {
      d = joined(parts[k], d);
      parts.erase(parts.begin() + static_cast<long>(k));
      k = 0;
      continue;
    }
    ++k;
  }
  parts.push_back(d);
}
}  // namespace

bool Renderer2D::drawFrame(bool force) {
  if (!renderer_) return false;
  DrawList::layoutAll();
  Camera* cam = Camera::main();
  PixelRect vp = Screen::viewport();
  Color bg = cam ? cam->backgroundColor : Color::black();
  std::vector<DrawItem> items = DrawList::build(cam);
  PointerPicker::noteDrawn(items, Input::pointerWindowPosition(), Engine::get().time().frameCount);
  Affine view = Camera::worldToWindowOf(cam);
  float ppu = Camera::pixelsPerUnitOf(cam);

  // A still screen costs a few microseconds instead of a full software fill: the frame is first
  // described to a recorder, item by item, and drawn only when the description differs from the
  // last one drawn.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  Painter rec = Painter::recorder(view, ppu, outW, outH);
  std::vector<uint64_t> hashes;
  std::vector<PixelRect> rects;
  std::vector<bool> whole;
  hashes.reserve(items.size());
  rects.reserve(items.size());
  whole.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    rec.restartFingerprint();
    paint(rec, items, vp, i, i + 1);
    hashes.push_back(rec.fingerprint());
    rects.push_back(rec.touched());
    whole.push_back(rec.paintsWhole());
  }
  // Counted after the items, which make the textures of new texts as they are described.
  long made = TextureCache::get().texturesMade();
  rec.restartFingerprint();
  rec.mix(&vp, sizeof vp);
  rec.mix(&bg, sizeof bg);
  rec.mix(&outW, sizeof outW);
  rec.mix(&outH, sizeof outH);
  rec.mix(&made, sizeof made);
  uint64_t frameKey = rec.fingerprint();
  uint64_t fp = frameKey;
  for (size_t i = 0; i < hashes.size(); ++i) fp = (fp ^ hashes[i]) * 1099511628211ull + i;
  if (!force && !pixels_) return false;
  if (!force && drawnOnce_ && fp == lastFingerprint_) {
    ++framesSkipped_;
    return false;
  }
  bool sameFrame = drawnOnce_ && frameKey == lastFrameKey_;
  SDL_Surface* shown = front();
  shown_.clear();
  std::vector<SDL_Rect> dirty;
  bool partial = shown && !force && sameFrame && damage(hashes, rects, dirty) && holdWhole(whole, rects, dirty);
  drawnOnce_ = true;
  lastFingerprint_ = fp;
  lastFrameKey_ = frameKey;
  lastItems_ = std::move(hashes);
  lastRects_ = rects;

  Painter p(renderer_, view, ppu);
  p.setFrame(shown);
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_Rect vpr{static_cast<int>(vp.x0), static_cast<int>(vp.y0), static_cast<int>(vp.width()),
               static_cast<int>(vp.height())};
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (partial) {
    // The front keeps the last frame; the changed parts are painted again from the bare background,
    // every item that reaches into them in order, cut to them. A pixel there ends up as in a whole
    // paint, and nothing lands outside them: items that cannot be cut lie wholly inside a part.
    // Both fills are opaque, so they are plain stores: blending them would give the same pixels at several
    // times the cost, and black is only needed where a part reaches past the viewport.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (auto& d : dirty) {
      // A clear would ignore the clip and wipe the whole front; black comes as a plain fill.
      SDL_Rect inner{};
      bool meetsView = SDL_IntersectRect(&d, &vpr, &inner);
      if (!meetsView || inner.w != d.w || inner.h != d.h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &d);
      }
      if (!meetsView) continue;
      SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
      SDL_RenderFillRect(renderer_, &inner);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::vector<SDL_Rect> parts;
    for (size_t i = 0; i < items.size(); ++i) {
      parts.clear();
      for (auto& d : dirty)
        if (touches(rects[i], d)) parts.push_back(d);
      if (parts.empty()) continue;
      p.setLimits(&parts);
      paint(p, items, vp, i, i + 1);
      p.setLimits(nullptr);
      ++itemsPainted_;
    }
    ++framesInParts_;
    for (auto& d : dirty) pixelsInParts_ += static_cast<long long>(d.w) * d.h;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    if (checkFrames_) checkFrame(shown, items, vp, bg, p);
    shown_ = std::move(dirty);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
    SDL_RenderFillRect(renderer_, &vpr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    paint(p, items, vp, 0, items.size());
    itemsPainted_ += static_cast<long>(items.size());
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  ++frames_;
  return true;
}

bool Renderer2D::holdWhole(const std::vector<bool>& whole, const std::vector<PixelRect>& rects,
                           std::vector<SDL_Rect>& parts) const {
  // An item that must be painted whole (a turned or scaled picture, which SDL samples otherwise when
  // cut) and reaches into a part takes its whole place into the parts, which may make it meet others.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      if (!whole[i] || rects[i].empty()) continue;
      SDL_Rect r = wholePixels(rects[i]);
      bool reaches = false, inside = false;
      for (auto& d : parts) {
        if (!touches(rects[i], d)) continue;
        reaches = true;
        if (r.x >= d.x && r.y >= d.y && r.x + r.w <= d.x + d.w && r.y + r.h <= d.y + d.h) inside = true;
      }
      if (!reaches || inside) continue;
      addPart(parts, r);
      grew = true;
    }
  }
  return worthParts(parts);
}

bool Renderer2D::worthParts(const std::vector<SDL_Rect>& parts) const {
  double total = 0;
  for (auto& d : parts) total += static_cast<double>(d.w) * d.h;
  SDL_Surface* shown = front();
  return shown && total <= kMaxDamageShare * shown->w * shown->h;
}

bool Renderer2D::damage(const std::vector<uint64_t>& hashes, const std::vector<PixelRect>& rects,
                        std::vector<SDL_Rect>& out) const {
  // Items present in both frames (same fingerprint: same picture, same place) cancel out; what is
  // left of either frame is where the screen changed. Those that stayed must keep their order, or
  // an item could now cover another where it used to lie beneath it.
  std::unordered_map<uint64_t, int> count;
  for (size_t i = 0; i < lastItems_.size(); ++i) ++count[lastItems_[i]];
  std::vector<uint64_t> keptNew, keptOld;
  std::vector<PixelRect> changed;
  std::unordered_map<uint64_t, int> taken;
  for (size_t i = 0; i < hashes.size(); ++i) {
    auto it = count.find(hashes[i]);
    if (it != count.end() && it->second > 0) {
      --it->second;
      ++taken[hashes[i]];
      keptNew.push_back(hashes[i]);
    } else {
      changed.push_back(rects[i]);
    }
  }
  for (size_t i = 0; i < lastItems_.size(); ++i) {
    auto it = taken.find(lastItems_[i]);
    if (it != taken.end() && it->second > 0) {
      --it->second;
      keptOld.push_back(lastItems_[i]);
    } else {
      changed.push_back(lastRects_[i]);
    }
  }
  if (keptNew != keptOld) return false;
  out.clear();
  for (auto& r : changed)
    if (!r.empty()) addPart(out, wholePixels(r));
  if (out.empty()) return false;
  // Too many parts: join the two whose joint rectangle adds the least, until few enough are left
  // (cars along a street join up, the title far above them stays apart).
  auto area = [](const SDL_Rect& r) { return static_cast<double>(r.w) * r.h; };
  while (out.size() > kMaxDamageRects) {
    size_t bi = 0, bj = 1;
    double best = 1e300;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j) {
        double extra = area(joined(out[i], out[j])) - area(out[i]) - area(out[j]);
        if (extra < best) {
          best = extra;
          bi = i;
          bj = j;
        }
      }
    out[bi] = joined(out[bi], out[bj]);
    out.erase(out.begin() + static_cast<long>(bj));
    // The joint part may now meet others; they join it.
    for (size_t k = 0; k < out.size();) {
      if (k != bi && meets(out[k], out[bi])) {
        out[bi] = joined(out[bi], out[k]);
        out.erase(out.begin() + static_cast<long>(k));
        if (k < bi) --bi;
        k = 0;
        continue;
      }
      ++k;
    }
  }
  return worthParts(out);
}

SDL_Surface* Renderer2D::front() const {
  if (!software_) return nullptr;
  if (target_) return target_;
  return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void Renderer2D::checkFrame(SDL_Surface* front, const std::vector<DrawItem>& items, const PixelRect& vp, Color bg,
                            Painter& p) {
  // The whole paint goes to a picture of its own, so the front stays as the parts left it.
  SDL_Texture* check =
      SDL_CreateTexture(renderer_, front->format->format, SDL_TEXTUREACCESS_TARGET, front->w, front->h);
  SDL_Surface* whole =
      SDL_CreateRGBSurfaceWithFormat(0, front->w, front->h, front->format->BitsPerPixel, front->format->format);
  if (!check || !whole || SDL_SetRenderTarget(renderer_, check) != 0) {
    if (check) SDL_DestroyTexture(check);
    if (whole) SDL_FreeSurface(whole);
    return;
  }
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
  SDL_Rect vpr{static_cast<int>(vp.x0), static_cast<int>(vp.y0), static_cast<int>(vp.width()),
               static_cast<int>(vp.height())};
  SDL_RenderFillRect(renderer_, &vpr);
  // Pictures kept as runs fill only the front; into this target they are drawn from their whole pixels,
  // so the check also compares the two ways of drawing them.
  p.setFrame(nullptr);
  paint(p, items, vp, 0, items.size());
  p.setFrame(front);
  bool read = SDL_RenderReadPixels(renderer_, nullptr, front->format->format, whole->pixels, whole->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read && (!SDL_MUSTLOCK(front) || SDL_LockSurface(front) == 0)) {
    size_t row = static_cast<size_t>(front->w) * front->format->BytesPerPixel;
    for (int y = 0; y < front->h; ++y) {
      const auto* a = static_cast<const Uint8*>(front->pixels) + y * front->pitch;
      const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
      if (std::memcmp(a, b, row) == 0) continue;
      if (framesMismatched_++ == 0)
        Log::error("Renderer2D: frame " + std::to_string(frames_) +
                   " painted in parts differs from a whole paint at row " + std::to_string(y));
      break;
    }
    if (SDL_MUSTLOCK(front)) SDL_UnlockSurface(front);
  }
  SDL_DestroyTexture(check);
  SDL_FreeSurface(whole);
}

void Renderer2D::paint(Painter& p, const std::vector<DrawItem>& items, const PixelRect& vp, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& it = items[i];
    p.setAlpha(it.alpha);
    // Everything stays inside the letterbox.
    p.setClip(it.clip ? it.clip->intersect(vp) : vp);
    if (!it.graphic) continue;
    drawEffects(p, *it.graphic);
    it.graphic->draw(p);
  }
}

void Renderer2D::drawEffects(Painter& p, Graphic& g) {
  // Asked for every item twice a drawn frame; the object's memo of its kinds answers for the many without one.
  if (!g.gameObject() || !(ComponentKinds::allOf(*g.gameObject()) & ComponentKinds::Shadow)) return;
  std::vector<Shadow*> effects;
  for (auto& comp : g.gameObject()->components())
    if (!comp->isPendingDestroyOrDead() && (ComponentKinds::of(*comp) & ComponentKinds::Shadow))
      effects.push_back(static_cast<Shadow*>(comp.get()));
  if (effects.empty()) return;
  Affine toWindow = p.view() * g.transform().localToWorld();
  for (Shadow* s : effects) {
    if (!s->enabled()) continue;
    for (Vec2 d : s->offsets()) {
      Vec3 px = toWindow.applyVector({d.x, d.y, 0});
      p.setEffect({px.x, px.y}, s->effectColor);
      g.draw(p);
    }
  }
  p.setEffect({}, std::nullopt);
}

void Renderer2D::sendVisibility() {
  const auto& cams = Camera::allCameras();
  auto seenBy = [&](Graphic& g) {
    Bounds b;
    if (!g.isActiveAndEnabled() || !g.worldBounds(b)) return false;
    for (Camera* c : cams) {
      if (!c->isActiveAndEnabled()) continue;
      Bounds v = c->viewBounds();
      if (b.max.x >= v.min.x && b.min.x <= v.max.x && b.max.y >= v.min.y && b.min.y <= v.max.y) return true;
    }
    return false;
  };
  // Nearly every frame no renderer's visibility changes: the few renderers tell so without a walk over
  // every object. One that would hear of a change sends them all in the walk's (the hierarchy's) order.
  bool changed = false;
  for (Graphic* g : WorldRenderers::all()) {
    if (g->isPendingDestroyOrDead() || !g->gameObject() || !g->gameObject()->activeInHierarchy()) continue;
    bool seen = seenBy(*g);
    int now = seen ? 1 : 0;
    if (now != g->lastVisibility && (g->lastVisibility != -1 || seen)) {
      changed = true;
      break;
    }
    g->lastVisibility = now;
  }
  if (!changed) return;
  std::vector<std::pair<Ref<Graphic>, bool>> changes;
  Engine::get().forEachObject(
      [&](GameObject& go) {
        if (!(ComponentKinds::allOf(go) & ComponentKinds::Graphic)) return;
        for (auto& comp : go.components()) {
          if (comp->isPendingDestroyOrDead() || !(ComponentKinds::of(*comp) & ComponentKinds::Graphic)) continue;
          auto* g = static_cast<Graphic*>(comp.get());
          if (!g->isWorldRenderer()) continue;
          bool seen = seenBy(*g);
          int now = seen ? 1 : 0;
          if (now != g->lastVisibility && (g->lastVisibility != -1 || seen)) changes.emplace_back(g, seen);
          g->lastVisibility = now;
        }
      },
      false);
  for (auto& [ref, seen] : changes) {
    Graphic* g = ref.get();
    if (!g) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->gameObject()->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (Component* live = c.get(); live && live->isActiveAndEnabled()) {
        if (seen)
          live->OnBecameVisible();
        else
          live->OnBecameInvisible();
      }
  }
}

void Renderer2D::onRender() {
  if (!Camera::allCameras().empty()) sendVisibility();
  if (!renderer_) return;
  // Presenting an unchanged frame would only cost the display copy; the window keeps the last one.
  bool drawn = drawFrame();
  ScaledCopies::get().endFrame();
  TurnedCopies::get().endFrame();
  if (!drawn || !window_) return;
  if (shown_.empty())
    SDL_RenderPresent(renderer_);
  else
    SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
}

void Renderer2D::onReset() {}

void Renderer2D::setPixels(bool on) {
  // The surface holds an old picture after a time without pixels: the next frame is drawn whatever it shows.
  if (on && !pixels_) drawnOnce_ = false;
  pixels_ = on;
}

bool Renderer2D::screenshot(const std::string& path, std::string* error) {
  std::string why;
  if (!error) error = &why;
  if (!renderer_) {
    *error = "no renderer";
    Log::error("Renderer2D: screenshot without a renderer: " + path);
    return false;
  }
  SDL_Surface* shot = nullptr;
  if (headless()) {
    if (!pixels_) drawFrame(true);
    shot = target_;
  } else {
    drawFrame(true);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  if (!shot) *error = std::string("the frame could not be read: ") + SDL_GetError();
  bool ok = shot && PngFile::write(shot, path, *error);
  if (!ok) Log::error("Renderer2D: cannot write screenshot " + path + ": " + *error);
  if (shot && shot != target_) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace gx
