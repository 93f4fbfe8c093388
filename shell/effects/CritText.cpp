// Floating texts near an object: taken from the pool, styled, placed with a little sideways scatter.
#include "shell/effects/CritText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "shell/effects/CritTextControler.h"
#include "shell/pools/Pools.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

GX_REGISTER(CritText) { t.field("critText", &CritText::critText); }

std::optional<int> CritText::parseStyle(const EventParam& type) {
  if (!type) return std::nullopt;
  const std::string& s = *type;
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  if (b < e && s[b] == '+') ++b;  // from_chars takes a minus sign but not a plus
  if (b == e || (s[b] == '-' && b + 1 == e)) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, v);
  if (ec != std::errc() || end != s.data() + e) return std::nullopt;
  return v;
}

void CritText::keepInView(gx::GameObject* entry, float scale) {
  // The text pops in at its largest: placed by its centre near an edge, its first frames would run off screen.
  gx::Camera* cam = gx::Camera::main();
  auto* rt = entry ? entry->GetComponent<gx::RectTransform>() : nullptr;
  if (!cam || !rt) return;
  const float unit = entry->parent() ? entry->parent()->transform().lossyScale().x : 1.f;
  const float half = rt->size().x * 0.5f * scale * unit;
  const gx::Bounds v = cam->viewBounds();
  gx::Vec3 p = entry->transform().position();
  if (half * 2 >= v.size().x)
    p.x = v.center().x;
  else
    p.x = std::clamp(p.x, v.min.x + half, v.max.x - half);
  entry->transform().setPosition(p);
}

void CritText::EffectManager_TextCrit(gx::GameObject* obj, const EventParam& param, const EventParam& type) {
  Pools* pools = Pools::instane.get();
  gx::GameObject* ui = UIControl::root();
  if (!pools || !ui) return;
  if (!obj) {
    gx::Log::warning("CritText: no object to show a floating text near");
    return;
  }
  gx::GameObject* entry = pools->GetObjectPool_UI(pools->UI_CritText, critText, "critText", ui);
  if (!entry) return;
  auto style = parseStyle(type);
  if (!style) {
    gx::Log::warning("CritText: style code \"" + type.value_or("null") + "\" is not a decimal integer");
    return;
  }
  auto* controler = entry->GetComponent<CritTextControler>();
  if (!controler) {
    gx::Log::warning("CritText: the floating-text template has no CritTextControler");
    return;
  }
  controler->setColor(*style);
  controler->setText(param.value_or(""));
  gx::Vec3 at = obj->transform().position();
  float r = gx::Random::Range(-0.5f, 0.5f);
  entry->transform().setPosition({at.x + r, at.y + 0.5f, 0});
  keepInView(entry, CritTextControler::startScale(*style));
  entry->SetActive(true);
}

void CritText::OnEnable() { EventManager::StartListening("EffectManager_TextCrit", listener()); }

void CritText::OnDisable() { EventManager::StopListening("EffectManager_TextCrit", listener()); }

}  // namespace gravenix
