// Mood bubble animation on game time: it freezes with the game when the pause dialog stops time.
#include "shell/effects/MessageFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/FluentTween.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {

GX_REGISTER(MessageFace) {
  t.field("icon", &MessageFace::icon)
      .field("background", &MessageFace::background)
      .field("target", &MessageFace::target)
      .field("addon", &MessageFace::addon);
}

void MessageFace::setTarget(gx::GameObject* t, gx::Vec3 a) {
  target = t;
  addon = a;
}

void MessageFace::setIcon(const std::shared_ptr<const gx::Sprite>& i) {
  if (gx::SpriteRenderer* r = icon.get()) r->sprite = i;
}

void MessageFace::setBackgroudColor(gx::Color c) {
  if (gx::SpriteRenderer* r = background.get()) r->setColor(c);
}

void MessageFace::OnEnable() {
  gx::Ref<MessageFace> me(this);
  // A bubble shown just before a dialog opens rests under it with the head it belongs to, instead of
  // shaking and shrinking on alone for seconds after the rest of the street stopped.
  DecorHold::mark(gameObject());
  shake_ = gx::DOShakeScale(gameObject(), 1.f, 0.2f, 10, 40.f, true).From().SetEase(gx::Ease::InQuint);
  shrink_ = gx::DOScale(gameObject(), gx::Vec3::zero(), 0.8f).SetDelay(2.5f).SetEase(gx::Ease::InBack).OnComplete([me] {
    if (!me) return;
    me->target.reset();
    me->gameObject()->SetActive(false);
  });
}

void MessageFace::OnDisable() {
  // A reused bubble must start from the scale its next user sets, not finish the last shrink.
  shake_.Kill();
  shrink_.Kill();
}

void MessageFace::Update() {
  gx::GameObject* t = target.get();
  if (!t || !t->activeSelf()) return;
  transform().setPosition(t->transform().position() + addon);
}

void MessageFace::LateUpdate() {
  // After the tweens of the frame, whose pop-in shake changes the bubble's size: a head near the screen's
  // edge would push part of its bubble out of view, so the bubble slides in instead.
  if (!target.get()) return;
  const gx::Vec3 p = transform().position();
  gx::Camera* cam = gx::Camera::main();
  gx::SpriteRenderer* bg = background.get();
  if (!cam || !bg || !bg->sprite) return;
  const gx::Bounds b = bg->bounds();
  const gx::Bounds v = cam->viewBounds();
  float dx = 0;
  if (b.min.x < v.min.x)
    dx = v.min.x - b.min.x;
  else if (b.max.x > v.max.x)
    dx = v.max.x - b.max.x;
  if (dx != 0) transform().setPosition({p.x + dx, p.y, p.z});
}

}  // namespace gravenix
