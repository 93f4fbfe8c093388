// The starting point of UI tests: a fresh engine, a reference-size screen, a main camera and a root canvas.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace gx::testing {

// Returns the canvas, an overlay at the root of the scene.
inline GameObject* freshUiScene() {
  Engine::reset();
  Screen::setSize(720, 1280);
  GameObject* c = GameObject::create("Main Camera");
  c->setTag("MainCamera");
  c->AddComponent<Camera>();
  GameObject* canvas = GameObject::create("Canvas");
  canvas->AddComponent<Canvas>();
  return canvas;
}

}  // namespace gx::testing
