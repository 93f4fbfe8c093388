// A button's click sound: nothing without clips, one source made at the first click, random clips from the list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "shell/audio/ButtonSound.h"

using namespace gravenix;

namespace {

class ButtonSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::AudioDevice::get().openSilent();
    gx::Random::seed(3);
    gx::Log::take();
  }
  void TearDown() override { gx::Engine::reset(); }
  void frame() { gx::Engine::get().step(1.f / 60); }
  // A button from data with the click sound on it.
  gx::GameObject* button(const gx::Json& audioList) {
    gx::Prefab p;
    p.data = gx::Json{{"name", "btn"},
                      {"components", gx::Json::array({gx::Json{{"type", "Button"}},
                                                      gx::Json{{"type", "ButtonSound"}, {"audioList", audioList}}})}};
    gx::GameObject* go = gx::Instantiate(p);
    frame();
    return go;
  }
};

}  // namespace

TEST_F(ButtonSoundTest, WithoutClipsAClickDoesNothing) {
  gx::GameObject* go = button(gx::Json::array());
  go->GetComponent<gx::Button>()->onClick.invoke();
  EXPECT_EQ(go->GetComponent<gx::AudioSource>(), nullptr);
  EXPECT_FALSE(go->GetComponent<ButtonSound>()->audioSource);
}

TEST_F(ButtonSoundTest, TheFirstClickMakesOneQuietSourceAndEveryClickPlaysARandomClip) {
  gx::GameObject* go = button(gx::Json::array({"sound/click", "sound/win", "sound/yes"}));
  auto* sound = go->GetComponent<ButtonSound>();
  ASSERT_EQ(sound->audioList.size(), 3u);
  auto* b = go->GetComponent<gx::Button>();
  b->onClick.invoke();
  gx::AudioSource* s = sound->audioSource.get();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->loop);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_TRUE(s->isPlaying());
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    b->onClick.invoke();
    EXPECT_EQ(sound->audioSource.get(), s);
    EXPECT_TRUE(s->isPlaying());
    heard.insert(s->clip->path);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"sound/click", "sound/win", "sound/yes"}));
  EXPECT_EQ(go->GetComponents<gx::AudioSource>(), std::vector<gx::AudioSource*>{s});
}

TEST_F(ButtonSoundTest, WithoutAButtonItSaysSo) {
  auto* go = gx::GameObject::create("plain");
  go->AddComponent<ButtonSound>();
  frame();
  EXPECT_TRUE(gx::Log::contains("ButtonSound on 'plain' has no button"));
}
