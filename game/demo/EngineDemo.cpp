// Demo reactions, bound to the demo scene's controls by name.
#include "game/demo/EngineDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace gravenix {

GX_REGISTER(EngineDemo) { t.field("clicks", &EngineDemo::clicks); }

bool EngineDemo::onMessage(const std::string& method, const std::string& arg) {
  if (method == "press") {
    ++clicks;
    if (gx::GameObject* l = gx::GameObject::Find("counter"))
      if (auto* t = l->GetComponent<gx::Text>()) t->text = "Pressed " + std::to_string(clicks) + " times";
    if (gx::GameObject* b = gx::GameObject::Find("burst"))
      if (auto* p = b->GetComponent<gx::ParticleSystem>()) p->Play();
    return true;
  }
  if (method == "fade") {
    if (gx::GameObject* g = gx::GameObject::Find("glassPanel"))
      if (auto* cg = g->GetComponent<gx::CanvasGroup>()) gx::DOFade(cg, arg == "true" ? 1.f : 0.35f, 0.3f).SetUpdate(true);
    return true;
  }
  return false;
}

}  // namespace gravenix
