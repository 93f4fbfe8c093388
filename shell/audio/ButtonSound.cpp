// Hooks the click sound to the button on the same object and picks the clip at each click.
#include "shell/audio/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace gravenix {

void ButtonSound::Start() {
  auto* button = GetComponent<gx::Button>();
  if (!button) {
    gx::Log::warning("ButtonSound on '" + name() + "' has no button to listen to");
    return;
  }
  button->onClick.addListener(*this, [this] { OnClick(); });
}

void ButtonSound::OnClick() {
  if (audioList.empty()) return;
  if (!audioSource) {
    auto* s = gameObject()->AddComponent<gx::AudioSource>();
    s->loop = false;
    s->playOnAwake = false;
    audioSource = s;
  }
  gx::AudioSource* s = audioSource.get();
  s->clip = audioList[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(audioList.size())))];
  s->Play();
}

}  // namespace gravenix

using gravenix::ButtonSound;

namespace gravenix {

GX_REGISTER(ButtonSound) { t.field("audioList", &ButtonSound::audioList); }

}  // namespace gravenix
