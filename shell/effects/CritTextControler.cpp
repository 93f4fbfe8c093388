// Pop, settle, rise, then go idle; on real time so floating texts still play while the game is paused.
#include "shell/effects/CritTextControler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/FluentTween.h"

namespace gravenix {

GX_REGISTER(CritTextControler) {
  t.field("normal", &CritTextControler::normal)
      .field("crit", &CritTextControler::crit)
      .field("text", &CritTextControler::text)
      .field("styleType", &CritTextControler::type);  // "type" names the component in data files
}

namespace {
bool large(int type) { return type == 2 || type == 3; }
}  // namespace

float CritTextControler::startScale(int type) { return large(type) ? 3.5f : 2.5f; }
float CritTextControler::endScale(int type) { return large(type) ? 1.5f : 1.0f; }

void CritTextControler::setColor(int t) {
  type = t;
  if (gx::Text* label = text.get()) label->setColor(type == 1 ? crit : normal);
}

void CritTextControler::setText(const std::string& txt) {
  if (gx::Text* label = text.get()) label->setText(txt);
}

void CritTextControler::OnEnable() {
  gx::Transform& tr = transform();
  tr.setLocalScale(gx::Vec3::one() * startScale(type));
  gx::Ref<gx::GameObject> self(gameObject());
  gx::Ref<CritTextControler> me(this);
  shrink_ = gx::DOScale(tr, endScale(type), 0.2f).SetUpdate(true).OnComplete([this, me] {
    if (!me) return;
    rise_ = gx::DOMoveY(transform(), 1.f, 0.5f).SetRelative().SetDelay(0.2f).SetUpdate(true).OnComplete([me] {
      if (me) me->gameObject()->SetActive(false);
    });
  });
}

void CritTextControler::OnDisable() {
  // A reused entry must start its animation afresh, not inherit the end of the last one.
  shrink_.Kill();
  rise_.Kill();
}

}  // namespace gravenix
