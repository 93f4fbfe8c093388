// Test helpers for the cross-promotion pieces: a list holder, lists written as JSON, and slots made in code.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/links/Sevice.h"
#include "shell/promo/LoadListAds.h"
#include "shell/promo/appaditem.h"
#include "tests/shell/KitScene.h"

class PromoScene : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gravenix::LoadListAds::resetForTests();
    gravenix::Sevice::resetForTests();
    gravenix::Sevice::setPlatform({gravenix::Sevice::RuntimePlatform::Android, "com.pelmora.gravenix", "1.0.0", {}});
  }
  void TearDown() override {
    gravenix::LoadListAds::resetForTests();
    gravenix::Sevice::resetForTests();
    KitScene::TearDown();
  }
  // The list holder of the run, not started (so it fetches nothing) unless start is set.
  static gravenix::LoadListAds* holder(bool start = false) {
    auto* h = gx::GameObject::create("LoadListAds")->AddComponent<gravenix::LoadListAds>();
    if (start) frame();
    return h;
  }
  static std::string entry(int id, const std::string& name, const std::string& package,
                           const std::string& icon = "http://127.0.0.1:9/icon.png") {
    return R"({"id":)" + std::to_string(id) + R"(,"name1":")" + name + R"(","packageName":")" + package +
           R"(","icon":")" + icon + R"(","priority":1})";
  }
  static std::string list(const std::vector<std::string>& entries) {
    std::string out = R"({"appsads":[)";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
  }
  static std::string apps(int n, const std::string& icon = "http://127.0.0.1:9/icon.png") {
    std::vector<std::string> e;
    for (int i = 0; i < n; ++i)
      e.push_back(entry(i, "App " + std::to_string(i), "com.pelmora.app" + std::to_string(i), icon));
    return list(e);
  }
  // A main-menu slot as the scenes make it: a button with an "Image" and a "Text" child.
  static gx::GameObject* slot(gx::GameObject* parent, const std::string& name) {
    gx::GameObject* s = gx::GameObject::create(name, parent);
    s->AddComponent<gx::RectTransform>();
    s->AddComponent<gx::Image>();
    s->AddComponent<gx::Button>();
    s->AddComponent<gravenix::appaditem>();
    gx::GameObject::create("Image", s)->AddComponent<gx::Image>();
    gx::GameObject* t = gx::GameObject::create("Text", s);
    t->AddComponent<gx::Text>();
    t->SetActive(false);
    return s;
  }
};
