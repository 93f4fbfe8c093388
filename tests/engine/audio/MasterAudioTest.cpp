// The audio manager on the silent device: set-up from data, voices, buses, delays, scenes, playlists, bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterAudio.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/engine/audio/WavFile.h"

using namespace gx;

namespace {

using gx::testing::writeWav;

// The stream is a temporary, so it is closed at the end of the statement and the text is on disk
// before the caller loads it. An existing file of that name is replaced.
void writeText(const std::filesystem::path& f, const std::string& text) { std::ofstream(f) << text; }

// Tests reach into this data by position: groups[0] is click, groups[1] is steps and playlists[2]
// is fade, so new entries belong at the end. Only "loop" leaves out playOnStart, which is why it
// is already on song1 when manager() returns. The song groups have one voice each, so two
// playlists can't sound the same song together.
const char* kManager = R"({"name": "audio", "components": [{"type": "MasterAudio",
  "buses": [{"name": "BG", "volume": 0.5}, {"name": "Sound"}],
  "groups": [
    {"name": "click", "bus": "Sound", "volume": 0.5, "voices": 3, "variations": ["s/half"]},
    {"name": "steps", "bus": "Sound", "order": "inOrder", "variations": ["s/half", "s/quarter", "s/one"]},
    {"name": "mix", "bus": "Sound", "variations": ["s/half", "s/quarter", "s/one"]},
    {"name": "song1", "bus": "BG", "voices": 1, "variations": ["s/one"]},
    {"name": "song2", "bus": "BG", "voices": 1, "variations": ["s/half"]},
    {"name": "free", "variations": ["s/quarter"]}
  ],
  "playlists": [
    {"name": "loop", "songs": ["song1", "song2"], "loop": true},
    {"name": "once", "songs": ["song2"], "loop": false, "playOnStart": false},
    {"name": "fade", "songs": ["song1", "song2"], "crossfade": 0.25, "playOnStart": false}
  ]}]})";

// Sound is timed by engine steps alone: the device is silent, and a clip's length comes from the
// WAV file written for it. That lets a test count steps and name the frame on which a clip ends.
class MasterAudioTest : public ::testing::Test {
 protected:
  // The reset comes first so that no manager from an earlier test is still the instance. The log
  // is emptied last, so a test finds only messages that it caused itself.
  void SetUp() override {
    Engine::reset();
    AudioDevice::get().openSilent();
    // The process id keeps test programs that run at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("gx-master-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "s");
    std::filesystem::create_directories(dir_ / "scenes");
    writeWav(dir_ / "s/half.wav", 0.5f);
    writeWav(dir_ / "s/quarter.wav", 0.25f);
    writeWav(dir_ / "s/one.wav", 1.0f);
    writeText(dir_ / "manager.json", kManager);
    Resources::setRoot(dir_);
    installSceneFiles();
    Random::seed(7);
    Log::take();
  }
  // The asset root goes back to the real one because later tests in the same program share it. The
  // engine is reset before the directory with its clips is removed.
  void TearDown() override {
    LateFiles::expect({});
    Engine::reset();
    Resources::setRoot(GRAVENIX_ASSETS);
    std::filesystem::remove_all(dir_);
  }
  // Steps of 1/8 s add up exactly, so clip ends fall on known frames.
  void frames(int n) {
    // The clips last a whole number of steps: s/quarter takes 2, s/half 4 and s/one 8.
    for (int i = 0; i < n; ++i) Engine::get().step(0.125f);
  }
  // Gives null when nothing could be instantiated. The frame it steps matters to callers, since
  // isPlaying() on a playlist that plays on start is true only after Start has run.
  MasterAudio* manager() {
    GameObject* go = Instantiate(Resources::loadTemplate("manager"));
    frames(1);  // Start: playlists that play on start begin
    return go ? go->GetComponent<MasterAudio>() : nullptr;
  }
  // Finds the voices through the object tree: the manager has a child "Group <name>", and each
  // voice is a child of that. Idle voices are listed too, so callers check playing() or time()
  // where it matters. The result is empty without a manager or without that pool, so indexing [0]
  // needs a sound played first.
  static std::vector<SoundVoice*> voicesOf(const std::string& group) {
    std::vector<SoundVoice*> out;
    if (MasterAudio* m = MasterAudio::instance())
      if (Transform* pool = m->transform().Find("Group " + group))
        for (auto& ch : pool->gameObject().children())
          if (auto* v = ch->GetComponent<SoundVoice>()) out.push_back(v);
    return out;
  }
  static bool logged(const std::string& fragment) { return Log::contains(fragment); }
  std::filesystem::path dir_;
};

}  // namespace

// Reads back what kManager says, then saves the manager and checks that the values come out in the
// form the data uses.
TEST_F(MasterAudioTest, DataSetsUpGroupsBusesAndPlaylistsAndMakesItReady) {
  EXPECT_FALSE(MasterAudio::isReady());
  MasterAudio* m = manager();
  ASSERT_TRUE(m);
  EXPECT_EQ(MasterAudio::instance(), m);
  EXPECT_TRUE(MasterAudio::isReady());
  ASSERT_EQ(m->groups.size(), 6u);
  EXPECT_EQ(m->groups[1].order, SoundGroup::Order::InOrder);
  EXPECT_EQ(m->groups[0].voices, 3);
  EXPECT_EQ(m->groups[1].clips.size(), 3u);
  // Both are 0.5 by different routes: click is group 0.5 x bus 1, while song1 is group 1 x bus
  // 0.5.
  EXPECT_FLOAT_EQ(m->mixVolume("click"), 0.5f);
  EXPECT_FLOAT_EQ(m->mixVolume("song1"), 0.5f);
  ASSERT_TRUE(MasterAudio::playlistController("loop"));
  EXPECT_TRUE(MasterAudio::playlistController("loop")->isPlaying());
  EXPECT_FALSE(MasterAudio::playlistController("once")->isPlaying());
  // The saved form reads back to the same set-up.
  Json saved = serializeObject(*m->gameObject());
  // The order is written as the data's own word, not as the enum's number, so a saved manager can
  // be loaded again.
  EXPECT_EQ(saved["components"][0]["groups"][1]["order"], "inOrder");
  EXPECT_EQ(saved["components"][0]["playlists"][2]["crossfade"], 0.25);
}

// Each row pairs one bad value with a group "ok" that can still play. The fault must be named in
// the log, and it must not cost the manager its readiness or the good group its sound.
TEST_F(MasterAudioTest, BadDataLogsAndKeepsTheRest) {
  struct Case {
    const char* data;
    const char* logFragment;
  } cases[] = {
      {R"({"groups": [7, {"name": "ok", "variations": ["s/half"]}]})", "a sound group entry is not an object"},
      {R"({"groups": [{"variations": ["s/half"]}, {"name": "ok", "variations": ["s/half"]}]})", "without a name"},
      {R"({"groups": [{"name": "ok", "variations": ["s/half"]}, {"name": "ok"}]})", "listed twice"},
      {R"({"groups": [{"name": "ok", "volume": "loud", "variations": ["s/half"]}]})", "\"volume\" of sound group 'ok'"},
      {R"({"groups": [{"name": "ok", "volume": 3, "variations": ["s/half"]}]})", "outside 0"},
      {R"({"groups": [{"name": "ok", "voices": 0, "variations": ["s/half"]}]})", "\"voices\" of sound group 'ok'"},
      {R"({"groups": [{"name": "ok", "order": "shuffle", "variations": ["s/half"]}]})",
       "not \"random\" or \"inOrder\""},
      {R"({"groups": [{"name": "ok", "bus": "nope", "variations": ["s/half"]}]})", "names no bus 'nope'"},
      {R"({"groups": [{"name": "ok", "variations": [1, "s/half"]}]})", "is not a string; skipped"},
      {R"({"groups": [{"name": "ok", "variations": ["s/missing", "s/half"]}]})", "s/missing"},
      {R"({"groups": [{"name": "ok", "variations": ["s/half"]}], "playlists": [{"name": "p", "songs": ["ghost"]}]})",
       "names no sound group 'ghost'"},
      {R"({"groups": [{"name": "ok", "variations": ["s/half"]}], "buses": [{"name": "B", "muted": "yes"}]})",
       "\"muted\" of bus 'B'"},
  };
  for (const Case& c : cases) {
    // Without the reset the first row's manager would remain the instance and each later one would
    // stay inert, its data never tried.
    Engine::reset();
    Log::take();
    // The rows must be valid JSON, because the parse result is dereferenced unchecked; only the
    // contents are wrong. The component type is added here to keep it out of every row.
    Json comp = *parseJson(c.data);
    comp["type"] = "MasterAudio";
    Prefab p;
    p.data = Json{{"name", "audio"}, {"components", Json::array({comp})}};
    Instantiate(p);
    frames(1);
    EXPECT_TRUE(logged(c.logFragment)) << c.data;
    EXPECT_TRUE(MasterAudio::isReady()) << c.data;
    EXPECT_TRUE(MasterAudio::PlaySound("ok")) << c.data;
    // Exactly one voice also covers the row that lists "ok" twice: the second entry must not add a
    // second sound.
    EXPECT_EQ(MasterAudio::playingCount("ok"), 1) << c.data;
  }
}

// Game code may ask for sounds before a manager exists, so these calls have to return quietly with
// nothing playing, and PlaySound reports false.
TEST_F(MasterAudioTest, CallsWithoutAReadyManagerDoNothingAndSayWhy) {
  EXPECT_FALSE(MasterAudio::PlaySound("click"));
  EXPECT_TRUE(logged("no audio manager is running; PlaySound ignored"));
  MasterAudio::StopAllOfSound("click");
  MasterAudio::MuteAllPlaylists();
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
  // A manager on an inactive object never woke, so it has loaded nothing.
  Prefab p = *Resources::loadTemplate("manager");
  // p is a copy of the loaded template, so turning it inactive doesn't change what a later
  // loadTemplate("manager") gives.
  p.data["active"] = false;
  Instantiate(p);
  frames(1);
  EXPECT_FALSE(MasterAudio::isReady());
}

// A mute asked with no manager is kept and applied when one starts, while isBusMuted goes on
// answering for the present, where nothing is muted.
TEST_F(MasterAudioTest, ABusMuteAskedBeforeAnyManagerIsTakenByTheNextOne) {
  MasterAudio::MuteBus("BG");
  EXPECT_FALSE(MasterAudio::isBusMuted("BG"));  // no manager: nothing is muted yet
  EXPECT_TRUE(logged("bus 'BG' starts muted when one does"));
  manager();
  EXPECT_TRUE(MasterAudio::isBusMuted("BG"));
  EXPECT_FALSE(MasterAudio::isBusMuted("Sound"));
  // The playlist that starts with the manager is silent from its first frame.
  auto* loop = MasterAudio::playlistController("loop");
  ASSERT_TRUE(loop && loop->currentVoice());
  EXPECT_TRUE(loop->currentVoice()->source()->mute);
  // Unmuted before the next run's manager starts, the data's own state holds again.
  Engine::reset();
  MasterAudio::UnmuteBus("BG");
  manager();
  EXPECT_FALSE(MasterAudio::isBusMuted("BG"));
  Engine::reset();
  manager();
  EXPECT_FALSE(MasterAudio::isBusMuted("BG")) << "an engine reset forgets what was asked";
}

// The clip lasts 0.5 s, four steps of 0.125 s, and the voice has to be free on the fourth. An
// unknown group gives false and a log line.
TEST_F(MasterAudioTest, PlayedSoundsEndWithTheirClipAndUnknownOnesAreRefused) {
  manager();
  EXPECT_TRUE(MasterAudio::PlaySound("click"));
  EXPECT_EQ(MasterAudio::playingCount("click"), 1);
  frames(4);  // 0.5 s
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
  EXPECT_FALSE(MasterAudio::PlaySound("nothing"));
  EXPECT_TRUE(logged("no sound group named 'nothing'"));
}

// The click group allows 3 voices. Ten plays in one frame all return true, yet only 3 voices exist
// afterwards, because a full group takes its oldest voice instead of refusing.
TEST_F(MasterAudioTest, VoicesArePooledPerGroupAndTheOldestGivesWay) {
  manager();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(MasterAudio::PlaySound("click"));
  EXPECT_EQ(MasterAudio::voiceCount("click"), 3);
  EXPECT_EQ(MasterAudio::playingCount("click"), 3);
  frames(4);
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
  // Finished voices are used again rather than new ones made.
  MasterAudio::PlaySound("click");
  // Two steps put the first voice 0.25 s into its clip while the next two stand at 0. That
  // difference is how the loop below tells which voice was started first.
  frames(2);
  MasterAudio::PlaySound("click");
  MasterAudio::PlaySound("click");
  EXPECT_EQ(MasterAudio::voiceCount("click"), 3);
  auto voices = voicesOf("click");
  ASSERT_EQ(voices.size(), 3u);
  SoundVoice* first = nullptr;
  for (SoundVoice* v : voices)
    if (v->source()->time() > 0) first = v;
  ASSERT_TRUE(first);
  MasterAudio::PlaySound("click");  // every voice busy: the one started first is cut
  // The pointer is still good because the voice is used again, not destroyed. Its clock is back at
  // 0, where it would read 0.25 if another voice had been cut.
  EXPECT_FLOAT_EQ(first->source()->time(), 0);
  EXPECT_EQ(MasterAudio::playingCount("click"), 3);
  EXPECT_EQ(MasterAudio::voiceCount("click"), 3);
}

// Each play is stopped before the next, so one voice sounds at a time and its clip shows which
// variation was picked. Four plays of three variations prove the wrap back to s/half.
TEST_F(MasterAudioTest, VariationsInOrderCycleAndRandomOnesAllCome) {
  manager();
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    MasterAudio::PlaySound("steps");
    for (SoundVoice* v : voicesOf("steps"))
      if (v->source()->time() == 0 && v->playing()) order.push_back(v->source()->clip->path);
    MasterAudio::StopAllOfSound("steps");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"s/half", "s/quarter", "s/one", "s/half"}));
  std::set<std::string> seen;
  // With equal chances, sixty picks make it very unlikely that one of the three variations is
  // missed.
  for (int i = 0; i < 60; ++i) {
    MasterAudio::PlaySound("mix");
    for (SoundVoice* v : voicesOf("mix"))
      if (v->playing()) seen.insert(v->source()->clip->path);
    MasterAudio::StopAllOfSound("mix");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"s/half", "s/quarter", "s/one"}));
}

// A voice's volume is the product of call, group and bus, and a change to the bus has to reach
// voices that are already playing.
TEST_F(MasterAudioTest, VolumesMultiplyAndBusesMuteWhatPlaysAndWhatComes) {
  manager();
  MasterAudio::PlaySound("click", 0.8f);
  AudioSource* s = voicesOf("click")[0]->source();
  EXPECT_FLOAT_EQ(s->volume, 0.4f);  // call 0.8 x group 0.5 x bus 1
  // 0.8 x 0.5 x 0.5 = 0.2, so the volume given in the call is still part of the product after the
  // bus changes.
  MasterAudio::SetBusVolume("Sound", 0.5f);
  EXPECT_FLOAT_EQ(s->volume, 0.2f);
  MasterAudio::MuteBus("Sound");
  EXPECT_TRUE(MasterAudio::isBusMuted("Sound"));
  EXPECT_TRUE(s->mute);
  EXPECT_TRUE(s->isPlaying());  // muted, not stopped
  MasterAudio::PlaySound("free");
  EXPECT_FALSE(voicesOf("free")[0]->source()->mute);  // outside every bus
  // The first click is still playing, so this one takes a second voice; the loop then covers one
  // voice muted while playing and one started under the mute.
  MasterAudio::PlaySound("click");
  for (SoundVoice* v : voicesOf("click")) EXPECT_TRUE(v->source()->mute);
  MasterAudio::UnmuteBus("Sound");
  EXPECT_FALSE(MasterAudio::isBusMuted("Sound"));
  for (SoundVoice* v : voicesOf("click")) EXPECT_FALSE(v->source()->mute);
  // The music bus silences the playlist's song too.
  MasterAudio::MuteBus("BG");
  EXPECT_TRUE(MasterAudio::playlistController("loop")->currentVoice()->source()->mute);
  MasterAudio::MuteBus("nope");
  EXPECT_TRUE(logged("no bus named 'nope' to mute"));
  EXPECT_FALSE(MasterAudio::isBusMuted("nope"));
}

// A bad value is logged and replaced, and the sound still plays. NaN volume counts as 1, which the
// group halves to 0.5; -1 becomes 0. A negative or infinite delay means at once, since the voice
// is counted without a step in between.
TEST_F(MasterAudioTest, BadCallValuesFallBackToSafeOnes) {
  manager();
  struct Case {
    float volume, pitch, delay;
    const char* logFragment;
    float wantVolume;
  } cases[] = {
      {NAN, 1, 0, "volume nan", 0.5f}, {-1, 1, 0, "volume -1", 0},          {1, 0, 0, "pitch 0", 0.5f},
      {1, 1, -2, "delay -2", 0.5f},    {1, 1, INFINITY, "delay inf", 0.5f},
  };
  for (const Case& c : cases) {
    Log::take();
    EXPECT_TRUE(MasterAudio::PlaySound("click", c.volume, c.pitch, c.delay)) << c.logFragment;
    EXPECT_TRUE(logged(c.logFragment)) << c.logFragment;
    EXPECT_EQ(MasterAudio::playingCount("click"), 1) << c.logFragment;
    EXPECT_FLOAT_EQ(voicesOf("click")[0]->source()->volume, c.wantVolume) << c.logFragment;
    // Frees the voice, so the next row again finds one playing and can read it at index 0.
    MasterAudio::StopAllOfSound("click");
  }
}

// With the time scale at 0 the game's clock stands still, and the delay must run out all the same.
TEST_F(MasterAudioTest, DelayedSoundsWaitOnUnscaledTimeAndStopBeforeStarting) {
  manager();
  Time::setTimeScale(0);
  MasterAudio::PlaySoundAt("click", {3, 4, 0}, 1, 1, 0.5f);
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
  // The delay of 0.5 s is four steps. Three are too few, and the check after five leaves one to
  // spare while the four-step clip can still be heard.
  frames(3);
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
  frames(2);
  EXPECT_EQ(MasterAudio::playingCount("click"), 1);
  EXPECT_EQ(voicesOf("click")[0]->transform().position(), (Vec3{3, 4, 0}));
  // The stop comes while this sound is waiting. Eight steps make 1 s, well past its delay, so a
  // wait that had survived would have started a voice by then.
  MasterAudio::PlaySound("click", 1, 1, 0.5f);
  MasterAudio::StopAllOfSound("click");
  frames(8);
  EXPECT_EQ(MasterAudio::playingCount("click"), 0);
}

// The three sounds fill click's three voices in order: 0 follows car, 1 follows other, 2 stays at
// a point. A fourth would cut the oldest and upset the indexes.
TEST_F(MasterAudioTest, SoundsFollowTheirObjectAndStopWithIt) {
  manager();
  GameObject* car = GameObject::create("car");
  GameObject* other = GameObject::create("other");
  car->transform().setPosition({1, 2, 0});
  MasterAudio::PlaySoundFollow("click", car);
  MasterAudio::PlaySoundFollow("click", other);
  MasterAudio::PlaySoundAt("click", {1, 2, 0});
  car->transform().setPosition({5, 6, 0});
  frames(1);
  EXPECT_EQ(voicesOf("click")[0]->transform().position(), (Vec3{5, 6, 0}));
  // Sounds are matched by the object they follow, not by place: voice 2 was played where the car
  // stood at first, and it goes on.
  MasterAudio::StopSoundsAt(car);
  EXPECT_EQ(MasterAudio::playingCount("click"), 2);
  EXPECT_FALSE(voicesOf("click")[0]->playing());
  MasterAudio::PlaySoundFollow("click", nullptr);
  EXPECT_TRUE(logged("has no object to follow"));
}

TEST_F(MasterAudioTest, TheFirstManagerOutlivesScenesAndALaterOneStaysInert) {
  // A scene file holds a list of objects, so the manager's text is wrapped in one; the scene then
  // brings its own manager on every load.
  writeText(dir_ / "scenes/Next.json", std::string(R"({"objects": [)") + kManager + "]}");
  MasterAudio* first = manager();
  MasterAudio::PlaySound("click");
  Engine::get().loadScene("Next");
  frames(1);
  EXPECT_EQ(MasterAudio::instance(), first);
  EXPECT_EQ(MasterAudio::playingCount("click"), 1);  // effects continue across the change
  EXPECT_TRUE(logged("stays inert"));
  MasterAudio* second = nullptr;
  // The surviving manager isn't in the active scene, so a manager found among that scene's roots
  // must be the later one.
  for (auto* root : Engine::get().activeScene().GetRootGameObjects())
    if (auto* m = root->GetComponent<MasterAudio>()) second = m;
  ASSERT_TRUE(second);
  EXPECT_EQ(second->gameObject()->childCount(), 0);  // no voices, no playlists of its own
  // The Ref turns false once its object is destroyed, which a plain pointer couldn't show. Loading
  // the scene again has to remove the inert manager and keep the first.
  Ref<MasterAudio> gone(second);
  Engine::get().loadScene("Next");
  frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(MasterAudio::instance(), first);
}

// Surviving scene loads must not drag the parent along: the manager leaves Canvas and becomes a
// root in the scene that is kept, while Canvas remains where it was.
TEST_F(MasterAudioTest, AManagerInsideASceneObjectLeavesItBehindWhenItSurvives) {
  GameObject* canvas = GameObject::create("Canvas");
  Instantiate(Resources::loadTemplate("manager"), canvas);
  frames(1);
  ASSERT_TRUE(MasterAudio::instance());
  EXPECT_EQ(MasterAudio::instance()->gameObject()->parent(), nullptr);
  EXPECT_EQ(MasterAudio::instance()->gameObject()->scene(), &Engine::get().dontDestroyScene());
  EXPECT_NE(canvas->scene(), &Engine::get().dontDestroyScene());
  EXPECT_TRUE(logged("is moved to the top of its scene"));
}

TEST_F(MasterAudioTest, PlaylistsPlaySongsInTurnAndLoopOrStop) {
  manager();
  PlaylistController* loop = MasterAudio::playlistController("loop");
  EXPECT_EQ(loop->currentSong(), "song1");
  frames(8);  // song1 is 1 s
  EXPECT_EQ(loop->currentSong(), "song2");
  EXPECT_EQ(MasterAudio::playingCount("song2"), 1);
  frames(4);  // song2 is 0.5 s
  EXPECT_EQ(loop->currentSong(), "song1");
  // "loop" is back on song1 for eight steps, so its song2 voice is free for "once" during the five
  // steps below. Song2 takes four of them, and with no loop the playlist then ends with an empty
  // song name.
  PlaylistController* once = MasterAudio::playlistController("once");
  once->Play();
  EXPECT_TRUE(once->isPlaying());
  frames(5);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->currentSong(), "");
}

TEST_F(MasterAudioTest, PlaylistsMuteAndStop) {
  manager();
  PlaylistController* loop = MasterAudio::playlistController("loop");
  MasterAudio::MuteAllPlaylists();
  EXPECT_TRUE(loop->isMuted());
  EXPECT_TRUE(loop->currentVoice()->source()->mute);
  frames(8);
  EXPECT_TRUE(loop->currentVoice()->source()->mute);  // the next song comes in muted
  MasterAudio::UnmuteAllPlaylists();
  EXPECT_FALSE(loop->currentVoice()->source()->mute);
  // Stopping a song's group stops the playlist instead of skipping to the next song.
  MasterAudio::StopAllOfSound(loop->currentSong());
  EXPECT_FALSE(loop->isPlaying());
  frames(2);
  EXPECT_FALSE(loop->isPlaying());
  // Both groups are counted because a skip would show up as the other song starting.
  EXPECT_EQ(MasterAudio::playingCount("song1") + MasterAudio::playingCount("song2"), 0);
  loop->Play();
  MasterAudio::StopAllPlaylists();
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(MasterAudioTest, CrossfadeOverlapsTwoSongsWithComplementaryFades) {
  manager();
  // "loop" plays the same two groups, each with a single voice, so left running it would take
  // voices from "fade" and spoil the counts.
  MasterAudio::StopAllPlaylists();
  PlaylistController* fade = MasterAudio::playlistController("fade");
  fade->Play();
  frames(6);  // 0.75 s into song1 (1 s): the last 0.25 s overlap with song2
  EXPECT_EQ(fade->currentSong(), "song2");
  EXPECT_EQ(MasterAudio::playingCount("song1"), 1);
  EXPECT_EQ(MasterAudio::playingCount("song2"), 1);
  frames(1);
  SoundVoice* in = fade->currentVoice();
  // The playlist has two voices; the one that isn't current belongs to the song that is fading
  // out.
  SoundVoice* out = fade->voice(0) == in ? fade->voice(1) : fade->voice(0);
  EXPECT_NEAR(in->fade + out->fade, 1, 1e-5);
  EXPECT_GT(in->fade, 0);
  EXPECT_LT(in->fade, 1);
  frames(1);
  EXPECT_EQ(MasterAudio::playingCount("song1"), 0);
  EXPECT_FLOAT_EQ(in->fade, 1);
  // song2 (0.5 s) overlaps for its last 0.25 s too, back into song1 as the playlist loops.
  frames(1);
  EXPECT_EQ(fade->currentSong(), "song1");
  EXPECT_EQ(MasterAudio::playingCount("song2"), 1);
}

// The browser's music comes in a second pack, after the manager has started: a playlist that was asked to
// play starts when its clip lands (muted if the player muted music meanwhile), one stopped meanwhile stays
// silent, a sound played before its clip is here plays nothing, and the wait is no warning.
TEST_F(MasterAudioTest, APlaylistWhoseMusicArrivesLaterStartsWhenItLands) {
  writeText(dir_ / "late.json", R"({"name": "audio", "components": [{"type": "MasterAudio",
    "buses": [{"name": "BG"}],
    "groups": [{"name": "music", "bus": "BG", "voices": 1, "variations": ["s/late"]},
               {"name": "other", "bus": "BG", "voices": 1, "variations": ["s/late2"]}],
    "playlists": [{"name": "bg", "songs": ["music"], "loop": true},
                  {"name": "stopped", "songs": ["other"], "loop": true}]}]})");
  // Named before the template is loaded, so the two absent clips count as awaited. Otherwise they
  // would be reported like s/missing in the bad data test.
  LateFiles::expect({dir_ / "s/late.wav", dir_ / "s/late2.wav"});
  Instantiate(Resources::loadTemplate("late"));
  frames(1);
  PlaylistController* bg = MasterAudio::playlistController("bg");
  PlaylistController* stopped = MasterAudio::playlistController("stopped");
  ASSERT_TRUE(bg && stopped);
  EXPECT_FALSE(bg->isPlaying());
  // This playlist would also begin when its clip lands; stopping it during the wait has to cancel
  // that.
  stopped->Stop();
  MasterAudio::MuteAllPlaylists();
  MasterAudio::PlaySound("other", 1, 1, 0);  // a one-shot before its clip is here: nothing, and no warning
  frames(4);
  // Both files must be on disk before arrived() is called, because the playlist is expected to be
  // playing as soon as it returns, with no frame stepped.
  writeWav(dir_ / "s/late.wav", 1.0f);
  writeWav(dir_ / "s/late2.wav", 1.0f);
  LateFiles::arrived();
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(bg->currentSong(), "music");
  EXPECT_TRUE(bg->currentVoice()->source()->mute);
  EXPECT_FALSE(stopped->isPlaying());
  frames(12);  // past the song's end: it loops
  EXPECT_TRUE(bg->isPlaying());
  for (auto& l : Log::take()) EXPECT_NE(l.level, LogLine::Level::Warning) << l.text;
}
