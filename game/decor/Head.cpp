// A tilt roll every second (1 in 10 each way) and a scream roll every five seconds (1 in 2).
#include "game/decor/Head.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"
#include "shell/anim/DecorHold.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/effects/MessageFaceManager.h"

namespace gravenix {

GX_REGISTER(Head) { t.field("time", &Head::time).field("time2", &Head::time2); }

void Head::Update() {
  float t = gx::Time::timeSinceLevelLoad();
  if (t < static_cast<float>(time) || DecorHold::held()) return;
  time = static_cast<int>(std::floor(t)) + 1;
  tilt(gx::Random::Range(0, 10));
}

void Head::tilt(int c) {
  if (c != 0 && c != 1) return;
  // Two yoyo cycles: out to the angle and back to upright; the tween dies with the head.
  DecorHold::mark(gameObject());
  gx::DORotate(gameObject(), c == 0 ? kTilt : -kTilt, 1)
      .SetEase(gx::Ease::OutQuad)
      .SetLoops(2, gx::LoopType::Yoyo)
      .SetLink(gameObject());
}

void Head::FixedUpdate() {
  float t = gx::Time::timeSinceLevelLoad();
  if (t < static_cast<float>(time2) || DecorHold::held()) return;
  time2 = static_cast<int>(std::floor(t)) + 5;
  scream(gx::Random::Range(0, 2));
}

void Head::scream(int c) {
  MessageFaceManager* faces = MessageFaceManager::instane.get();
  if (c != 0 || !faces) return;
  faces->show(gameObject(), faces->listAngry, faces->colorAngry, 0.2f, gx::Vec3{-0.3f, 0.3f, 0});
  AudioMasterManager::Shot("scream1");
}

}  // namespace gravenix
