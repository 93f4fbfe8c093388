// Renderer set-up, the frame draw and screenshots.
#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentKinds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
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
  return true;
}

void Renderer2D::shutdown() {
  if (!renderer_) return;
  TextCache::get().clear();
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

bool Renderer2D::drawFrame(bool force) {
  if (!renderer_) return false;
  DrawList::layoutAll();
  Camera* cam = Camera::main();
  PixelRect vp = Screen::viewport();
  Color bg = cam ? cam->backgroundColor : Color::black();
  std::vector<DrawItem> items = DrawList::build(cam);
  Affine view = Camera::worldToWindowOf(cam);
  float ppu = Camera::pixelsPerUnitOf(cam);

  // A still screen costs a few microseconds instead of a full software fill: the frame is first
  // described to a recorder, and drawn only when the description differs from the last one drawn.
  // Once a second it is drawn anyway, so a texture that changed behind an unchanged handle shows.
  Painter rec = Painter::recorder(view, ppu);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  rec.mix(&vp, sizeof vp);
  rec.mix(&bg, sizeof bg);
  rec.mix(&outW, sizeof outW);
  rec.mix(&outH, sizeof outH);
  paint(rec, items, vp);
  uint64_t fp = rec.fingerprint();
  if (!force && !pixels_) return false;
  if (!force && drawnOnce_ && fp == lastFingerprint_ && framesSkipped_ < kMaxSkippedFrames) {
    ++framesSkipped_;
    return false;
  }
  drawnOnce_ = true;
  lastFingerprint_ = fp;
  framesSkipped_ = 0;

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
  SDL_Rect vpr{static_cast<int>(vp.x0), static_cast<int>(vp.y0), static_cast<int>(vp.width()),
               static_cast<int>(vp.height())};
  SDL_RenderFillRect(renderer_, &vpr);
  Painter p(renderer_, view, ppu);
  paint(p, items, vp);
  SDL_RenderSetClipRect(renderer_, nullptr);
  ++frames_;
  return true;
}

void Renderer2D::paint(Painter& p, const std::vector<DrawItem>& items, const PixelRect& vp) {
  for (auto& it : items) {
    p.setAlpha(it.alpha);
    // Everything stays inside the letterbox.
    p.setClip(it.clip ? it.clip->intersect(vp) : vp);
    if (!it.graphic) continue;
    drawEffects(p, *it.graphic);
    it.graphic->draw(p);
  }
}

void Renderer2D::drawEffects(Painter& p, Graphic& g) {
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
  std::vector<std::pair<Ref<Graphic>, bool>> changes;
  Engine::get().forEachObject(
      [&](GameObject& go) {
        for (auto& comp : go.components()) {
          if (comp->isPendingDestroyOrDead() || !(ComponentKinds::of(*comp) & ComponentKinds::Graphic)) continue;
          auto* g = static_cast<Graphic*>(comp.get());
          if (!g->isWorldRenderer()) continue;
          Bounds b;
          bool drawn = g->isActiveAndEnabled() && g->worldBounds(b);
          bool seen = false;
          if (drawn)
            for (Camera* c : cams) {
              if (!c->isActiveAndEnabled()) continue;
              Bounds v = c->viewBounds();
              if (b.max.x >= v.min.x && b.min.x <= v.max.x && b.max.y >= v.min.y && b.min.y <= v.max.y) {
                seen = true;
                break;
              }
            }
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
  if (drawFrame() && window_) SDL_RenderPresent(renderer_);
}

void Renderer2D::onReset() {}

void Renderer2D::setPixels(bool on) {
  // The surface holds an old picture after a time without pixels: the next frame is drawn whatever it shows.
  if (on && !pixels_) drawnOnce_ = false;
  pixels_ = on;
}

bool Renderer2D::screenshot(const std::string& path) {
  if (!renderer_) {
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
  bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::error("Renderer2D: cannot write screenshot " + path + ": " + SDL_GetError());
  if (shot && shot != target_) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace gx
