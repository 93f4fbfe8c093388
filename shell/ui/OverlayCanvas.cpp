// The persistent overlay canvas shared by the ad and game-services stand-ins.
#include "shell/ui/OverlayCanvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace gravenix {

gx::GameObject* makeOverlayCanvas(const char* name, int sortingOrder) {
  gx::GameObject* go = gx::GameObject::create(name);
  gx::DontDestroyOnLoad(go);
  go->AddComponent<gx::Canvas>()->sortingOrder = sortingOrder;
  go->AddComponent<gx::CanvasScaler>();
  go->AddComponent<gx::RectTransform>();
  return go;
}

}  // namespace gravenix
