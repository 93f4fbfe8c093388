// Scenes and templates from data: loads that replace, add and survive; fields, references and lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LateFiles.h"
#include "engine/core/TypeRegistry.h"

using namespace gx;

namespace {
// Has a field for each kind of value these tests read from data: plain values, references to
// objects and components, lists, and shared assets.
struct Holder : Component {
  int count = 0;
  float speed = 0;
  std::string label;
  bool flag = false;
  Vec3 offset;
  Color tint;
  Ref<GameObject> target;
  Ref<Holder> peer;
  std::vector<Ref<GameObject>> items;
  std::vector<int> numbers;
  std::shared_ptr<const Prefab> spawn;
  std::shared_ptr<const TextAsset> text;
  std::shared_ptr<const Sprite> picture;
  // Left out of the registration below, so data cannot set it; true can only mean that Awake ran
  // with target already filled in.
  bool awakeSawTarget = false;
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};

// The quoted names are the keys a data file uses, as in "picture": "t/art" in the last test.
GX_REGISTER(Holder) {
  t.field("count", &Holder::count)
      .field("speed", &Holder::speed)
      .field("label", &Holder::label)
      .field("flag", &Holder::flag)
      .field("offset", &Holder::offset)
      .field("tint", &Holder::tint)
      .field("target", &Holder::target)
      .field("peer", &Holder::peer)
      .field("items", &Holder::items)
      .field("numbers", &Holder::numbers)
      .field("spawn", &Holder::spawn)
      .field("text", &Holder::text)
      .field("picture", &Holder::picture);
}

class SceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    registerType<Holder>("Holder");
    Resources::setRoot("tests/engine/data");
    installSceneFiles();
  }
  void TearDown() override {
    // The pending list is static, so a test that stops at a failed ASSERT before arrived() would
    // leave its files pending for the next one.
    LateFiles::expect({});
    // The root outlives a test too, and the last one points it at a temporary folder that it
    // deletes.
    Resources::setRoot(GRAVENIX_ASSETS);
  }
  // Queued scene loads take effect inside a step, so tests call this between asking for a load and
  // checking it.
  void frame() { Engine::get().step(1.f / 60); }
};
}  // namespace

TEST_F(SceneDataTest, TemplateFieldsReferencesAndLists) {
  auto p = Resources::loadTemplate("t/holder");
  ASSERT_TRUE(p);
  auto* parent = GameObject::create("parent");
  // Off the origin, so that a kept local placement shows: the template's own x of 1 under a parent
  // at 10 gives 11, while a kept world placement would give 1.
  parent->transform().setPosition({10, 0, 0});
  GameObject* g = Instantiate(p, parent);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->name(), "holder(Clone)");
  EXPECT_NEAR(g->transform().position().x, 11, 1e-5);  // local placement kept under the parent
  auto* h = g->GetComponent<Holder>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->label, "hi");
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->offset, (Vec3{0.5f, 1, 0}));
  EXPECT_NEAR(h->tint.r, 1, 1e-6);
  EXPECT_NEAR(h->tint.g, 0, 1e-6);
  EXPECT_EQ(h->target.get(), g->findChild("bg/label"));
  EXPECT_TRUE(h->awakeSawTarget);  // references are wired before anything wakes
  EXPECT_EQ(h->peer.get(), g->findChild("other")->GetComponent<Holder>());
  ASSERT_EQ(h->items.size(), 2u);
  // A list may name the very object that holds it.
  EXPECT_EQ(h->items[0].get(), g);
  EXPECT_EQ(h->items[1].get(), g->findChild("other"));
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(h->spawn);
  EXPECT_EQ(h->spawn->path, "t/plain");
  ASSERT_TRUE(h->text);
  EXPECT_EQ(h->text->text, "hello\n");
  // The lookup has to find inactive children as well, since its result is used directly.
  EXPECT_FALSE(g->findChild("hidden")->activeSelf());
}

TEST_F(SceneDataTest, LiveCopyRepointsInnerReferencesAndKeepsOuterOnes) {
  auto* outside = GameObject::create("outside");
  auto* orig = GameObject::create("orig");
  auto* kid = GameObject::create("kid", orig);
  auto* h = orig->AddComponent<Holder>();
  h->count = 7;
  // This reference points into the tree being copied and the list below points out of it; the copy
  // must redirect the first to its own kid and leave the second alone.
  h->target = kid;
  h->items = {Ref<GameObject>(outside)};
  orig->transform().setLocalPosition({1, 2, 0});
  auto* copy = Instantiate(orig);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_TRUE(hc);
  EXPECT_EQ(hc->count, 7);
  EXPECT_EQ(hc->target.get(), copy->findChild("kid"));
  // Had the copy taken over the original's child, the check above would still pass; this one would
  // not.
  EXPECT_NE(hc->target.get(), kid);
  EXPECT_EQ(hc->items[0].get(), outside);
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 0}));
  // The given position replaces the original's (1, 2, 0), which the plain copy above kept.
  GameObject* placed = Instantiate(orig, Vec3{5, 5, 0}, 0, nullptr);
  EXPECT_EQ(placed->transform().position(), (Vec3{5, 5, 0}));
}

TEST_F(SceneDataTest, LoadsReplaceAddAndSurvive) {
  // Builds the scene within the call, so its objects can be looked up without a frame.
  ASSERT_TRUE(Engine::get().loadSceneNow("One"));
  GameObject* keeper = GameObject::Find("a1");
  ASSERT_TRUE(keeper);
  // Must precede the replacing load further down, which takes away the rest of scene One, a2
  // included.
  DontDestroyOnLoad(keeper);
  // This path and the one passed to loadSceneAsync share only their last part, and both open scene
  // Two.
  Engine::get().loadScene("/somewhere/Two", LoadSceneMode::Additive);
  EXPECT_EQ(GameObject::Find("b1"), nullptr);  // takes effect on the next frame
  frame();
  EXPECT_TRUE(GameObject::Find("b1"));
  EXPECT_TRUE(GameObject::Find("a2"));
  EXPECT_EQ(Engine::get().activeScene().name(), "One");
  // With no mode given, the load replaces what is open instead of adding to it.
  auto op = Engine::get().loadSceneAsync("gravenix/GameLevel/Two");
  frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(Engine::get().activeScene().name(), "Two");
  EXPECT_EQ(GameObject::Find("a2"), nullptr);
  EXPECT_TRUE(GameObject::Find("a1"));  // survived
  // Thirty steps of 1/60 s make 0.5 s. The tolerance is far below one step (about 0.017 s), so
  // counting the loading frame as well would fail.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 30 / 60.f, 1e-4);
}

TEST_F(SceneDataTest, MissingAndBrokenDataLogAndCarryOn) {
  Log::take();
  EXPECT_FALSE(Engine::get().loadSceneNow("NoSuchScene"));
  EXPECT_FALSE(Resources::loadTemplate("t/none"));
  EXPECT_FALSE(Resources::loadTemplate("../secret"));
  // Faulty contents do not stop a template from loading or being built; the faulty parts are
  // logged.
  auto p = Resources::loadTemplate("t/broken");
  ASSERT_TRUE(p);
  GameObject* g = Instantiate(p);
  ASSERT_TRUE(g);
  auto* h = g->GetComponent<Holder>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->count, 0);  // the bad value is skipped, the rest still set
  EXPECT_EQ(h->label, "still");
  EXPECT_TRUE(Log::contains("unknown component type 'Nope'"));
  EXPECT_TRUE(Log::contains("field 'count'"));
  EXPECT_TRUE(Log::contains("is not an object"));
  EXPECT_TRUE(g->activeSelf());  // an "active" that is not true or false reads as the default
  ASSERT_EQ(g->childCount(), 1);
  EXPECT_EQ(g->child(0)->name(), "GameObject");
}

// In the browser the scenes a press opens may still be on their way: the load waits for them, tells the page
// once, and takes effect on the first frame after they land. A late template is said to be late, not missing.
TEST_F(SceneDataTest, ALateSceneIsBuiltOnceItArrives) {
  ASSERT_TRUE(Engine::get().loadSceneNow("One"));
  // Two.json is on disk all along, as the earlier load test shows, so only its place on this list
  // holds the load back.
  LateFiles::expect({Resources::root() / "scenes/Two.json", Resources::root() / "t/late.json"});
  Log::take();
  Engine::get().loadScene("Two");
  // Several frames, so that a notice repeated on every frame would push the count below past 1.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Engine::get().activeScene().name(), "One");
  EXPECT_FALSE(Resources::loadTemplate("t/late"));
  // Taking the lines empties the log, so both checks search this one copy.
  auto lines = Log::take();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.text.find("LateFiles: waiting for") != std::string::npos; }),
            1);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](auto& l) { return l.text == "Resource asked for before it arrived: template 't/late'"; }));
  LateFiles::arrived();
  frame();
  EXPECT_EQ(Engine::get().activeScene().name(), "Two");
}

// The second pack's pictures are absent until it lands. A scene shown on its own whose data names one (here
// through a template) waits for them instead of drawing a hole; built under another scene, which covers it,
// it goes at once with the picture left out quietly: no warning, no loading bar.
TEST_F(SceneDataTest, ASceneOnItsOwnWaitsForTheLatePicturesItsTemplatesName) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("gx-late-scene-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "t");
  std::ofstream(root / "scenes/Plain.json") << R"({"objects": [{"name": "plain"}]})";
  // The scene names no picture itself. It is reached in steps: boardRoot uses t/board, whose
  // Holder asks for t/art, so the wait depends on following templates.
  std::ofstream(root / "scenes/Pictured.json") << R"({"objects": [{"name": "boardRoot", "template": "t/board"}]})";
  std::ofstream(root / "t/board.json") << R"({"name": "board", "components": [{"type": "Holder", "picture": "t/art"}]})";
  Resources::setRoot(root);
  // The list holds the full file name while the data says just "t/art"; the two must be matched
  // for the load to wait.
  LateFiles::expect({root / "t/art.png"});
  ASSERT_TRUE(Engine::get().loadSceneNow("Plain"));
  // Looks the object up afresh on each call because a load replaces it. An empty result can also
  // mean a missing object or component, hence the separate check on boardRoot below.
  auto picture = [] {
    GameObject* g = GameObject::Find("boardRoot");
    Holder* h = g ? g->GetComponent<Holder>() : nullptr;
    return h ? h->picture : nullptr;
  };
  Log::take();

  // Plain stays open underneath, so this load does not wait.
  Engine::get().loadScene("Pictured", LoadSceneMode::Additive);
  frame();
  ASSERT_TRUE(GameObject::Find("boardRoot"));
  EXPECT_FALSE(picture());
  auto lines = Log::take();
  for (auto& l : lines)
    EXPECT_TRUE(l.level == Log::Level::Info && l.text.find("LateFiles: waiting") == std::string::npos) << l.text;

  // The same scene again, now replacing everything, so this time it must wait for the picture.
  Engine::get().loadScene("Pictured");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Engine::get().activeScene().name(), "Plain");
  EXPECT_TRUE(Log::contains("LateFiles: waiting for " + (root / "t/art.png").string()));
  // The picture has to be in place before arrived(), because the next frame builds the scene and
  // reads it.
  fs::copy_file(fs::path(GRAVENIX_ASSETS) / "gravenix/sprite/board.png", root / "t/art.png");
  LateFiles::arrived();
  frame();
  EXPECT_EQ(Engine::get().activeScene().name(), "Pictured");
  // The boardRoot built earlier without a picture went with the replaced scenes, so this finds the
  // new one.
  ASSERT_TRUE(picture());
  EXPECT_GT(picture()->pixelWidth, 0);
  fs::remove_all(root);
}
