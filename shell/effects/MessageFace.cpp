// Mood bubble animation on game time: it freezes with the game when the pause dialog stops time.
#include "shell/effects/MessageFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"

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

}  // namespace gravenix
