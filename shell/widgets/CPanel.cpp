// Clip stepping by hand on unscaled time: the clip player itself runs on game time, which a pause stops.
#include "shell/widgets/CPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(CPanel) {
  t.field("freez", &CPanel::freez).field("hide", &CPanel::hide).field("show", &CPanel::show);
  t.method("SetVisible", [](CPanel& p, const std::string& a) { p.SetVisible(a == "true" || a == "1"); })
      .method("SetVisibleImmediate",
              [](CPanel& p, const std::string& a) { p.SetVisible(a == "true" || a == "1", true); })
      .method("Play", [](CPanel& p, const std::string& a) { p.Play(a); })
      .method("PlayClip", [](CPanel& p, const std::string& a) { p.PlayClip(a); });
}

void CPanel::Awake() { anim = GetComponent<gx::Animation>(); }

void CPanel::setIsPlaying(bool on) {
  if (on == _isPlaying) return;
  _isPlaying = on;
  uiAnimation += on ? 1 : -1;
}

void CPanel::SetVisible(bool visible, bool immediate) {
  gx::GameObject* go = gameObject();
  if (go->activeSelf() == visible) return;
  currentClip.clear();
  if (visible) {
    go->SetActive(true);
    if (show.empty()) return;
    currentClip = show;
  } else {
    if (hide.empty()) {
      go->SetActive(false);
      return;
    }
    currentClip = hide;
  }
  if (immediate) {
    gx::Animation* a = anim.get();
    gx::AnimationState* s = a ? a->state(currentClip) : nullptr;
    if (s) {
      s->time = s->length();
      s->enabled = true;
      a->Sample();
      s->enabled = false;
    }
    // Hiding at once must not leave the panel up, waiting for a clip that will not run.
    if (!visible) go->SetActive(false);
    return;
  }
  StartCoroutine(playClip(currentClip));
}

void CPanel::Play(const std::string& clip) {
  if (!isActiveAndEnabled()) {
    gx::Log::warning("CPanel on '" + name() + "': cannot play '" + clip + "' while inactive");
    return;
  }
  StartCoroutine(playClip(clip));
}

void CPanel::PlayClip(const std::string& clip) {
  if (!isPlaying()) Play(clip);
}

gx::Routine CPanel::playClip(std::string clip) {
  setIsPlaying(true);
  gx::Animation* a = anim.get();
  gx::AnimationState* s = nullptr;
  if (a) {
    if (a->Play(clip)) s = a->state(clip);
  } else {
    gx::Log::warning("CPanel on '" + name() + "': no Animation on the object to play '" + clip + "'");
  }
  if (s) {
    s->time = 0;
    while (s->time < s->length()) {
      s->enabled = true;
      s->time += std::min(gx::Time::unscaledDeltaTime(), gx::Engine::get().time().maximumDeltaTime);
      a->Sample();
      s->enabled = false;
      co_await gx::WaitForNextFrame{};
      // The clip player may have been removed while we waited.
      a = anim.get();
      s = a ? a->state(clip) : nullptr;
      if (!s) break;
    }
  }
  setIsPlaying(false);
  // A missing clip still ends in the state the caller asked for.
  if (clip == hide) gameObject()->SetActive(false);
}

void CPanel::OnDisable() {
  // Routines end with the object's activation; the shared counter must not keep counting this panel.
  setIsPlaying(false);
}

void CPanel::OnDestroy() { setIsPlaying(false); }

}  // namespace gravenix
