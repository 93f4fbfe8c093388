// The shell's audio wrapper: every Shot form, the one-in-N rule, stops, playlist mute, tags, early calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MasterAudio.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/audio/AudioMasterPlay.h"

using namespace gravenix;

namespace {

class AudioMasterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::AudioDevice::get().openSilent();
    gx::Random::seed(20240611);
    gx::Log::take();
  }
  void TearDown() override { gx::Engine::reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(0.125f);
  }
  // The scenes' sound set-up, as they include it.
  void soundSetUp() {
    gx::Prefab p;
    p.data = gx::Json{{"template", "gravenix/prefab/MasterAudio"}};
    ASSERT_TRUE(gx::Instantiate(p));
    frames(1);
    ASSERT_TRUE(gx::MasterAudio::isReady());
  }
  static std::vector<gx::SoundVoice*> voicesOf(const std::string& group) {
    std::vector<gx::SoundVoice*> out;
    if (gx::MasterAudio* m = gx::MasterAudio::instance())
      if (gx::Transform* pool = m->transform().Find("Group " + group))
        for (auto& ch : pool->gameObject().children())
          if (auto* v = ch->GetComponent<gx::SoundVoice>()) out.push_back(v);
    return out;
  }
};

}  // namespace

TEST_F(AudioMasterManagerTest, ShotPlaysTheGroupAtFullVolumeAtOnce) {
  soundSetUp();
  for (const char* name : {"click", "win", "yes", "car move 2", "scream1"}) {
    AudioMasterManager::Shot(name);
    EXPECT_EQ(gx::MasterAudio::playingCount(name), 1) << name;
    ASSERT_FALSE(voicesOf(name).empty()) << name;
    gx::AudioSource* s = voicesOf(name)[0]->source();
    EXPECT_FLOAT_EQ(s->volume, 1) << name;
    EXPECT_FLOAT_EQ(s->pitch, 1) << name;
    EXPECT_FALSE(s->loop) << name;
  }
  EXPECT_EQ(gx::MasterAudio::playingCount("BGGame"), 1);  // its playlist plays on start
}

TEST_F(AudioMasterManagerTest, RandomShotsPlayAboutOnceInNAndAlwaysForZero) {
  soundSetUp();
  auto* car = gx::GameObject::create("car");
  using Shot = std::function<void(int)>;
  struct Case {
    const char* form;
    Shot shot;
  } cases[] = {
      {"Shot(clip, random)", [](int r) { AudioMasterManager::Shot("win", r); }},
      {"Shot(clip, transform, random)", [car](int r) { AudioMasterManager::Shot("win", &car->transform(), r); }},
      {"Shot(clip, pos, random)",
       [](int r) {
         AudioMasterManager::Shot("win", gx::Vec3{1, 2, 0}, r);
       }},
      {"Shot(clip, pos, random, delay)",
       [](int r) {
         AudioMasterManager::Shot("win", gx::Vec3{1, 2, 0}, r, 0.f);
       }},
  };
  auto plays = [](const Shot& shot, int random, int calls) {
    int n = 0;
    for (int i = 0; i < calls; ++i) {
      gx::MasterAudio::StopAllOfSound("win");
      shot(random);
      n += gx::MasterAudio::playingCount("win");
    }
    return n;
  };
  for (const Case& c : cases) {
    int n = plays(c.shot, 4, 4000);
    EXPECT_NEAR(n, 1000, 120) << c.form;  // about 4.4 standard deviations
    EXPECT_EQ(plays(c.shot, 0, 200), 200) << c.form;
    EXPECT_EQ(plays(c.shot, 1, 200), 200) << c.form;
    EXPECT_EQ(plays(c.shot, -3, 200), 200) << c.form;
  }
}

TEST_F(AudioMasterManagerTest, PlacedShotsFollowTheirObjectOrStayWhereTheyStarted) {
  soundSetUp();
  auto* car = gx::GameObject::create("car");
  car->transform().setPosition({2, 3, 0});
  AudioMasterManager::Shot("car move 2", &car->transform());
  car->transform().setPosition({4, 5, 0});
  frames(1);
  EXPECT_EQ(voicesOf("car move 2")[0]->transform().position(), (gx::Vec3{4, 5, 0}));

  AudioMasterManager::Shot("yes", gx::Vec3{-1, 6, 0}, 0, 0.25f);
  EXPECT_EQ(gx::MasterAudio::playingCount("yes"), 0);
  frames(3);
  EXPECT_EQ(gx::MasterAudio::playingCount("yes"), 1);
  EXPECT_EQ(voicesOf("yes")[0]->transform().position(), (gx::Vec3{-1, 6, 0}));
}

TEST_F(AudioMasterManagerTest, StopsByNameByTagAndForTheMusic) {
  soundSetUp();
  auto* head = gx::GameObject::create("head");
  head->setTag("Head");
  auto* head2 = gx::GameObject::create("head2");
  head2->setTag("Head");
  auto* other = gx::GameObject::create("other");
  AudioMasterManager::Shot("scream1", &head->transform());
  AudioMasterManager::Shot("scream1", &head2->transform());
  AudioMasterManager::Shot("scream1", &other->transform());
  AudioMasterManager::Shot("win");
  AudioMasterManager::StopAllTag("Head");
  EXPECT_EQ(gx::MasterAudio::playingCount("scream1"), 1);
  AudioMasterManager::StopAllTag("Nobody");
  EXPECT_EQ(gx::MasterAudio::playingCount("scream1"), 1);
  AudioMasterManager::Stop("scream1");
  EXPECT_EQ(gx::MasterAudio::playingCount("scream1"), 0);
  EXPECT_EQ(gx::MasterAudio::playingCount("win"), 1);

  AudioMasterManager::StopBG();
  EXPECT_EQ(gx::MasterAudio::playingCount("BGGame"), 0);
  EXPECT_FALSE(gx::MasterAudio::playlistController("BGGame")->isPlaying());
  EXPECT_EQ(gx::MasterAudio::playingCount("win"), 1);
}

TEST_F(AudioMasterManagerTest, MuteSilencesEveryPlaylistAndFalseBringsThemBack) {
  soundSetUp();
  gx::PlaylistController* bg = gx::MasterAudio::playlistController("BGGame");
  ASSERT_TRUE(bg);
  AudioMasterManager::Mute(true);
  EXPECT_TRUE(bg->isMuted());
  EXPECT_TRUE(bg->currentVoice()->source()->mute);
  EXPECT_TRUE(bg->isPlaying());
  AudioMasterManager::Mute(false);
  EXPECT_FALSE(bg->isMuted());
  EXPECT_FALSE(bg->currentVoice()->source()->mute);
}

TEST_F(AudioMasterManagerTest, CallsBeforeTheSoundsAreReadyAreDroppedNotQueued) {
  AudioMasterManager::Shot("win");
  AudioMasterManager::Shot("win", 0);
  AudioMasterManager::Shot("win", gx::Vec3{}, 0, 0.5f);
  AudioMasterManager::Mute(true);
  AudioMasterManager::StopBG();
  AudioMasterManager::StopAllTag("Head");
  EXPECT_TRUE(gx::Log::contains("AudioMasterManager: sounds are not ready; Shot(\"win\") dropped"));
  EXPECT_TRUE(gx::Log::contains("Mute(true) dropped"));
  // A set-up that has not woken yet is not ready either.
  gx::Prefab p;
  p.data = gx::Json{{"template", "gravenix/prefab/MasterAudio"}, {"active", false}};
  gx::GameObject* held = gx::Instantiate(p);
  AudioMasterManager::Shot("win");
  EXPECT_FALSE(gx::MasterAudio::isReady());
  held->SetActive(true);
  frames(8);
  EXPECT_TRUE(gx::MasterAudio::isReady());
  EXPECT_EQ(gx::MasterAudio::playingCount("win"), 0);
  EXPECT_FALSE(gx::MasterAudio::playlistController("BGGame")->isMuted());
  EXPECT_TRUE(gx::MasterAudio::playlistController("BGGame")->isPlaying());
}

TEST_F(AudioMasterManagerTest, ItsObjectSurvivesSceneChanges) {
  auto* go = gx::GameObject::create("audio wrapper");
  go->AddComponent<AudioMasterManager>();
  EXPECT_EQ(go->scene(), &gx::Engine::get().dontDestroyScene());
  auto* holder = gx::GameObject::create("holder");
  auto* inner = gx::GameObject::create("inner wrapper", holder);
  inner->AddComponent<AudioMasterManager>();
  EXPECT_EQ(inner->parent(), nullptr);
  EXPECT_EQ(inner->scene(), &gx::Engine::get().dontDestroyScene());
  EXPECT_NE(holder->scene(), &gx::Engine::get().dontDestroyScene());
}

TEST_F(AudioMasterManagerTest, SceneControlsPlayAndStopByNameFromCodeOrData) {
  soundSetUp();
  auto* button = gx::GameObject::create("btn");
  auto* play = button->AddComponent<AudioMasterPlay>();
  play->PlayAudio("yes");
  EXPECT_EQ(gx::MasterAudio::playingCount("yes"), 1);
  play->StopAudio("yes");
  EXPECT_EQ(gx::MasterAudio::playingCount("yes"), 0);
  EXPECT_TRUE(gx::SendMessage(button, "PlayAudio", "click"));
  EXPECT_EQ(gx::MasterAudio::playingCount("click"), 1);
  EXPECT_TRUE(gx::SendMessage(button, "StopAudio", "click"));
  EXPECT_EQ(gx::MasterAudio::playingCount("click"), 0);
  EXPECT_FALSE(gx::SendMessage(button, "Other", "click"));
}
