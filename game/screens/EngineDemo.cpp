// Demo reactions, bound to the demo scene's controls by name.
#include "game/screens/EngineDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectNames.h"

namespace gravenix {

GX_REGISTER(EngineDemo) {
  t.field("clicks", &EngineDemo::clicks);
  t.method("press", &EngineDemo::press).method("fade", [](EngineDemo& d, const std::string& a) {
    d.fade(a == "true");
  });
}

void EngineDemo::press() {
  ++clicks;
  if (gx::GameObject* l = gx::GameObject::Find(objects::kDemoCounter))
    if (auto* t = l->GetComponent<gx::Text>()) t->text = "Pressed " + std::to_string(clicks) + " times";
  if (gx::GameObject* b = gx::GameObject::Find(objects::kDemoBurst))
    if (auto* p = b->GetComponent<gx::ParticleSystem>()) p->Play();
}

void EngineDemo::fade(bool shown) {
  if (gx::GameObject* g = gx::GameObject::Find(objects::kDemoGlass))
    if (auto* cg = g->GetComponent<gx::CanvasGroup>()) gx::DOFade(cg, shown ? 1.f : 0.35f, 0.3f).SetUpdate(true);
}

}  // namespace gravenix
