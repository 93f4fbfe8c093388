// Event queue and per-frame input state.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace gx {

namespace {
struct Raw {
  enum Kind { Move, Down, Up, KeyDown, KeyUp, Text, FingerDown, FingerMove, FingerUp, Scroll } kind;
  Vec2 pos;
  long finger = 0;
  KeyCode key = KeyCode::None;
  std::string text;
};

Raw raw(Raw::Kind kind, Vec2 pos = {}, long finger = 0, KeyCode key = KeyCode::None, std::string text = {}) {
  return Raw{kind, pos, finger, key, std::move(text)};
}

struct Finger {
  long sdlId;
  Touch t;
};

struct State {
  std::deque<Raw> queue;
  Vec2 pointer{Screen::referenceWidth / 2.f, Screen::referenceHeight / 2.f};
  Vec2 lastPointer = pointer;
  bool down = false, pressed = false, released = false;
  int pointerId = -1;
  long primaryFinger = -1;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, keyDown{}, keyUp{};
  std::string text;
  Vec2 scroll{};
  std::vector<Finger> fingers;
  float windowScale = 1;
};

State& st() {
  static State s;
  InputSystem::ensureRegistered();
  return s;
}

size_t idx(KeyCode k) { return static_cast<size_t>(k); }

KeyCode fromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_MENU:
      return KeyCode::Menu;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      return KeyCode::Alt;
    case SDLK_F11:
      return KeyCode::F11;
    default:
      return KeyCode::None;
  }
}

Vec2 toScreen(Vec2 window) { return Camera::WindowToScreen(window); }

int freeFingerId(const std::vector<Finger>& fs) {
  for (int id = 0;; ++id)
    if (std::none_of(fs.begin(), fs.end(), [&](const Finger& f) { return f.t.fingerId == id; })) return id;
}
}  // namespace

Vec3 Input::mousePosition() {
  Vec2 s = toScreen(st().pointer);
  return {s.x, s.y, 0};
}
Vec2 Input::mouseDelta() {
  Vec2 d = st().pointer - st().lastPointer;
  return {d.x, -d.y};
}
Vec2 Input::mouseScrollDelta() { return st().scroll; }
void Input::injectScroll(Vec2 notches) { st().queue.push_back(raw(Raw::Scroll, notches)); }
bool Input::GetMouseButton(int b) { return b == 0 && st().down; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && st().pressed; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && st().released; }
int Input::touchCount() { return static_cast<int>(st().fingers.size()); }
Touch Input::GetTouch(int i) {
  auto& f = st().fingers;
  if (i < 0 || i >= static_cast<int>(f.size())) {
    Log::warning("Input::GetTouch: no touch " + std::to_string(i));
    return {};
  }
  return f[static_cast<size_t>(i)].t;
}
bool Input::GetKey(KeyCode k) { return k < KeyCode::Count && st().held[idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k < KeyCode::Count && st().keyDown[idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k < KeyCode::Count && st().keyUp[idx(k)]; }
bool Input::anyKey() {
  auto& s = st();
  return s.down || std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  auto& s = st();
  return s.pressed || std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() { return st().text; }
Vec2 Input::pointerWindowPosition() { return st().pointer; }
bool Input::pointerDown() { return st().down; }
bool Input::pointerPressedThisFrame() { return st().pressed; }
bool Input::pointerReleasedThisFrame() { return st().released; }
int Input::pointerId() { return st().pointerId; }
void Input::setWindowScale(float s) { st().windowScale = s > 0 ? s : 1; }

void Input::injectPointer(Vec2 w, bool down) {
  auto& q = st().queue;
  q.push_back(raw(Raw::Move, w));
  q.push_back(raw(down ? Raw::Down : Raw::Up, w));
}

void Input::injectKey(KeyCode k, bool down) {
  if (k == KeyCode::None || k >= KeyCode::Count) {
    Log::warning("Input::injectKey: not a key");
    return;
  }
  st().queue.push_back(raw(down ? Raw::KeyDown : Raw::KeyUp, {}, 0, k));
}

void Input::injectText(const std::string& utf8) { st().queue.push_back(raw(Raw::Text, {}, 0, KeyCode::None, utf8)); }

bool Input::handleEvent(const SDL_Event& e) {
  auto& s = st();
  float k = s.windowScale;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      s.queue.push_back(raw(Raw::Move, {e.motion.x * k, e.motion.y * k}));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      s.queue.push_back(raw(e.type == SDL_MOUSEBUTTONDOWN ? Raw::Down : Raw::Up, {e.button.x * k, e.button.y * k}));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p{e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()};
      Raw::Kind kind = e.type == SDL_FINGERDOWN ? Raw::FingerDown
                       : e.type == SDL_FINGERUP ? Raw::FingerUp
                                                : Raw::FingerMove;
      s.queue.push_back(raw(kind, p, static_cast<long>(e.tfinger.fingerId)));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode kc = fromSdl(e.key.keysym.sym);
      if (kc == KeyCode::None) return true;
      if (e.type == SDL_KEYDOWN) {
        // A modifier pressed or let go while the window had no focus is known only from the key it
        // comes with; the shortcut must still read it.
        const std::pair<KeyCode, int> mods[] = {
            {KeyCode::Shift, KMOD_SHIFT}, {KeyCode::Control, KMOD_CTRL}, {KeyCode::Alt, KMOD_ALT}};
        for (auto [mk, bits] : mods) {
          bool on = (e.key.keysym.mod & bits) != 0;
          if (mk != kc && on != s.held[idx(mk)]) s.queue.push_back(raw(on ? Raw::KeyDown : Raw::KeyUp, {}, 0, mk));
        }
      }
      s.queue.push_back(raw(e.type == SDL_KEYDOWN ? Raw::KeyDown : Raw::KeyUp, {}, 0, kc));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      s.queue.push_back(raw(Raw::Scroll, {e.wheel.preciseX * sign, e.wheel.preciseY * sign}));
      return true;
    }
    case SDL_TEXTINPUT:
      s.queue.push_back(raw(Raw::Text, {}, 0, KeyCode::None, e.text.text));
      return true;
    default:
      return false;
  }
}

void Input::beginFrame() {
  auto& s = st();
  s.pressed = s.released = false;
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.text.clear();
  s.scroll = {};
  s.lastPointer = s.pointer;
  std::erase_if(s.fingers,
                [](const Finger& f) { return f.t.phase == TouchPhase::Ended || f.t.phase == TouchPhase::Canceled; });
  for (auto& f : s.fingers) {
    f.t.phase = TouchPhase::Stationary;
    f.t.deltaPosition = {};
  }
  bool pointerChanged = false;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyChanged{};
  std::vector<long> fingerChanged;
  auto pointerTo = [&](Vec2 p, bool down, int id) -> bool {
    if (down == s.down) {
      s.pointer = p;
      return true;
    }
    if (pointerChanged) return false;  // the second change of this frame waits for the next one
    pointerChanged = true;
    s.pointer = p;
    s.down = down;
    (down ? s.pressed : s.released) = true;
    s.pointerId = id;
    return true;
  };
  while (!s.queue.empty()) {
    Raw& r = s.queue.front();
    bool done = true;
    switch (r.kind) {
      case Raw::Move:
        if (s.primaryFinger < 0) {
          s.pointer = r.pos;
          s.pointerId = -1;
        }
        break;
      case Raw::Down:
      case Raw::Up:
        if (s.primaryFinger >= 0) break;
        done = pointerTo(r.pos, r.kind == Raw::Down, -1);
        break;
      case Raw::KeyDown:
      case Raw::KeyUp: {
        size_t i = idx(r.key);
        bool want = r.kind == Raw::KeyDown;
        if (s.held[i] == want) break;
        if (keyChanged[i]) {
          done = false;
          break;
        }
        keyChanged[i] = true;
        s.held[i] = want;
        (want ? s.keyDown : s.keyUp)[i] = true;
        break;
      }
      case Raw::Text:
        s.text += r.text;
        break;
      case Raw::Scroll:
        s.scroll = s.scroll + r.pos;
        break;
      case Raw::FingerDown:
      case Raw::FingerMove:
      case Raw::FingerUp: {
        auto it =
            std::find_if(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.sdlId == r.finger; });
        bool changes = r.kind != Raw::FingerMove;
        if (changes && std::find(fingerChanged.begin(), fingerChanged.end(), r.finger) != fingerChanged.end()) {
          done = false;
          break;
        }
        Vec2 sp = toScreen(r.pos);
        if (r.kind == Raw::FingerDown) {
          if (it != s.fingers.end()) break;
          if (s.primaryFinger < 0 && !s.down) {
            if (!pointerTo(r.pos, true, 0)) {
              done = false;
              break;
            }
            s.primaryFinger = r.finger;
          }
          fingerChanged.push_back(r.finger);
          Touch t{freeFingerId(s.fingers), sp, {}, TouchPhase::Began, 1};
          s.fingers.push_back(Finger{r.finger, t});
          if (s.primaryFinger == r.finger) s.pointerId = t.fingerId;
        } else if (it != s.fingers.end()) {
          bool primary = s.primaryFinger == r.finger;
          if (r.kind == Raw::FingerUp) {
            if (primary && !pointerTo(r.pos, false, it->t.fingerId)) {
              done = false;
              break;
            }
            if (primary) s.primaryFinger = -1;
            fingerChanged.push_back(r.finger);
            it->t.phase = TouchPhase::Ended;
          } else {
            if (primary) s.pointer = r.pos;
            if (it->t.phase != TouchPhase::Began) it->t.phase = TouchPhase::Moved;
          }
          it->t.deltaPosition = it->t.deltaPosition + (sp - it->t.position);
          it->t.position = sp;
        }
        break;
      }
    }
    if (!done) break;
    s.queue.pop_front();
  }
}

void Input::clear() {
  auto& s = st();
  s.queue.clear();
  s.down = s.pressed = s.released = false;
  s.held.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.text.clear();
  s.fingers.clear();
  s.primaryFinger = -1;
  s.pointerId = -1;
}

}  // namespace gx
