// The persistent music object: first-start scene load, one-shot recycling, the cool-down clock and the back key.
#include "game/sound/musicScript.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"
#include "shell/links/Sevice.h"

namespace gravenix {

std::string musicScript::clipName(const gx::AudioClip& clip) {
  size_t slash = clip.path.find_last_of('/');
  return slash == std::string::npos ? clip.path : clip.path.substr(slash + 1);
}

void musicScript::Start() {
  if (loaded) return;
  persistent_ = true;
  current_ = this;
  // Only whole trees survive a scene change; kept under a scene object it would take that scene along.
  if (gameObject()->parent()) {
    gx::Log::warning("musicScript: '" + name() +
                     "' is moved to the top of its scene so that it alone survives scene changes");
    gameObject()->setParent(nullptr);
  }
  gx::DontDestroyOnLoad(gameObject());
  if (!openMainMenuAtStart) {
    gx::Log::info("musicScript: staying in '" + gx::Engine::get().activeScene().name() + "' as asked");
  } else if (gx::Resources::sceneExists(kMainMenuScene)) {
    gx::Engine::get().loadSceneAsync(kMainMenuScene, gx::LoadSceneMode::Single);
  } else {
    gx::Log::info(std::string("musicScript: there is no scene '") + kMainMenuScene + "' to load; staying in '" +
                  gx::Engine::get().activeScene().name() + "'");
  }
  loaded = true;
  gx::Ref<musicScript> self(this);
  BackKey::setScreenAction(
      this,
      [self] {
        if (musicScript* m = self.get()) m->onBackKey();
      },
      BackKey::Rank::SceneFlow);
  asgroups.clear();
  StartCoroutine(tick());
}

gx::AudioSource* musicScript::PlayAudioClip(std::shared_ptr<const gx::AudioClip> clip, bool isloop) {
  if (!clip) return nullptr;
  const std::string name = clipName(*clip);
  if (isloop) {
    std::vector<gx::AudioSource*> sources;
    gameObject()->GetComponentsInChildren(sources);
    for (gx::AudioSource* s : sources) {
      // Only a looping source is taken again, so a one-shot of the same clip never stands in for a track.
      if (s && s->clip && s->loop && clipName(*s->clip) == name) {
        s->Play();
        return s;
      }
    }
  }
  auto* s = gameObject()->AddComponent<gx::AudioSource>();
  // Not restarted when the music object is enabled again.
  s->playOnAwake = false;
  s->clip = std::move(clip);
  s->minDistance = 1;
  s->maxDistance = 50;
  s->rolloffMode = gx::AudioSource::Rolloff::Linear;
  s->loop = isloop;
  s->Play();
  if (!isloop) {
    asgroups.emplace_back(s);
    // A routine only while they pile up: one always waiting kept every still screen's loop coming round
    // ten times a second. A later, inert music object keeps what it makes.
    if (persistent_ && asgroups.size() > 30 && !gx::Engine::get().routines().running(recycling_))
      recycling_ = StartCoroutine(recycle());
  }
  return s;
}

gx::Routine musicScript::recycle() {
  while (asgroups.size() > 30) {
    co_await gx::WaitForSeconds{0.1f};
    for (int i = 0; i < 15 && !asgroups.empty(); ++i) {
      if (gx::AudioSource* s = asgroups.front().get()) gx::Destroy(s);
      asgroups.erase(asgroups.begin());
    }
  }
}

gx::Routine musicScript::tick() {
  for (;;) {
    co_await gx::WaitForSeconds{1.f};
    if (nTick > 0) --nTick;
  }
}

void musicScript::Update() {
  if (!persistent_) return;
  BackKey::poll();
  FocusWalk::poll();
}

void musicScript::onBackKey() {
  gx::Time::setTimeScale(1);
  const std::string scene = gx::Engine::get().activeScene().name();
  gx::Log::info(scene);
  // Open dialogs and panels took the press before this (BackKey); this is the screens' own way back.
  if (scene == scenes::kGame) {
    // The rate dialog claims the back key while it shows.
    if (Sevice::isDialogRateShow) return;
    if (stopEffects) stopEffects();
    gx::Engine::get().loadScene(scenes::kLevelMenu, gx::LoadSceneMode::Single);
  } else if (scene == scenes::kLevelMenu) {
    if (stopEffects) stopEffects();
    gx::Engine::get().loadScene(scenes::kMainMenu, gx::LoadSceneMode::Single);
  } else if (scene == scenes::kMainMenu) {
    gx::SendMessage(gx::GameObject::Find(objects::kFadePanel), "exit");
  }
}

}  // namespace gravenix

using gravenix::musicScript;

namespace gravenix {

GX_REGISTER(musicScript) {}

}  // namespace gravenix
