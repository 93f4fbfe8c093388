// Test scene for the kit: a fresh engine with helpers to place the UI root, the pools and the event bus.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "shell/events/EventManager.h"

class KitScene : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Time::setTimeScale(1);
    gx::Random::seed(7);
    gx::Log::take();
  }
  void TearDown() override {
    gx::Time::setTimeScale(1);
    gx::Engine::reset();
  }

  static constexpr float dt = 1.f / 60;
  // Runs frames of dt real seconds until at least s seconds have passed.
  static void run(float s) {
    for (int i = 0, n = static_cast<int>(std::ceil(s / dt - 1e-3)); i < n; ++i) gx::Engine::get().step(dt);
  }
  static void frame() { gx::Engine::get().step(dt); }

  static gx::GameObject* load(const std::string& path) { return gx::Instantiate(gx::Resources::loadTemplate(path)); }
  static gx::GameObject* uiRoot() { return load("Pelmora/prefab/UI"); }
  static gx::GameObject* bus() {
    return gx::GameObject::create("EventManager")->AddComponent<gravenix::EventManager>()->gameObject();
  }
  // The ready-made pools node; its class reference is set on its first frame.
  static gx::GameObject* pools() {
    gx::GameObject* p = load("Pelmora/prefab/Pools");
    frame();
    return p;
  }
  // A main camera at the usual place, for what keeps itself inside the view.
  static gx::Camera* camera() {
    gx::GameObject* eye = gx::GameObject::create("camera");
    eye->transform().setPosition({0, 0, -10});
    gx::Camera* cam = eye->AddComponent<gx::Camera>();
    frame();
    return cam;
  }
  // A full kit scene: bus, UI root and pools.
  static void kit() {
    bus();
    uiRoot();
    pools();
  }
};
