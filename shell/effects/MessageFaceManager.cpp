// Mood bubbles from the bubble pool, each with an icon picked at random from its mood's list.
#include "shell/effects/MessageFaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "shell/effects/MessageFace.h"
#include "shell/pools/Pools.h"

namespace gravenix {

GX_REGISTER(MessageFaceManager) {
  t.field("prelabItem", &MessageFaceManager::prelabItem)
      .field("listAngry", &MessageFaceManager::listAngry)
      .field("listSad", &MessageFaceManager::listSad)
      .field("listHappy", &MessageFaceManager::listHappy)
      .field("colorAngry", &MessageFaceManager::colorAngry)
      .field("colorSad", &MessageFaceManager::colorSad)
      .field("colorHappy", &MessageFaceManager::colorHappy);
}

void MessageFaceManager::Awake() {
  if (!instane) instane = this;
}

void MessageFaceManager::show(gx::GameObject* parent, const Sprites& l, gx::Color c, float size, gx::Vec3 adon) {
  Pools* pools = Pools::instane.get();
  if (!pools) return;
  gx::GameObject* bubble = pools->GetObjectPool(pools->MessageBubbles, prelabItem, "MessageBubbles");
  if (!bubble) return;
  if (l.empty()) {
    gx::Log::warning("MessageFaceManager: the mood list has no sprites; no bubble shown");
    return;
  }
  auto* face = bubble->GetComponent<MessageFace>();
  if (!face) {
    gx::Log::warning("MessageFaceManager: the bubble template has no MessageFace");
    return;
  }
  bubble->transform().setLocalScale(gx::Vec3::one() * size);
  face->setIcon(l[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(l.size())))]);
  face->setTarget(parent, adon);
  face->setBackgroudColor(c);
  bubble->SetActive(true);
}

void MessageFaceManager::showAngry(gx::GameObject* parent, float size) { showAngry(parent, size, {}); }
void MessageFaceManager::showAngry(gx::GameObject* parent, float size, gx::Vec3 adon) {
  show(parent, listAngry, colorAngry, size, adon);
}
void MessageFaceManager::showSad(gx::GameObject* parent, float size) { showSad(parent, size, {}); }
void MessageFaceManager::showSad(gx::GameObject* parent, float size, gx::Vec3 adon) {
  show(parent, listSad, colorSad, size, adon);
}
void MessageFaceManager::showHappy(gx::GameObject* parent, float size) { showHappy(parent, size, {}); }
void MessageFaceManager::showHappy(gx::GameObject* parent, float size, gx::Vec3 adon) {
  show(parent, listHappy, colorHappy, size, adon);
}

}  // namespace gravenix
