// Object trees from data: build every object and component first, then resolve references, then wake them.
#include "engine/core/Instantiate.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

namespace {

// Data files are outside input: a key of the wrong kind reads as its default, never throws.
std::string stringOf(const Json& j, const char* key, const std::string& def) {
  // On a value that is not a JSON object, find gives end(), so such a node also reads as def.
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
bool boolOf(const Json& j, const char* key, bool def) {
  auto it = j.find(key);
  // Strict on type: 0 or "false" under the key is not a boolean and gives def.
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

// Mistyped or out-of-range numbers read as the default, with a log line, like component fields.
Vec3 vec3Of(const Json& j, Vec3 def, const char* key, const LoadContext& ctx) {
  Vec3 v = def;
  LoadContext dummy;
  try {
    // Reads into the copy v, and a throw returns def itself, so a vector that was half read before
    // the error cannot leak out as a mix of new and default parts.
    FieldCodec<Vec3>::read(v, j, dummy);
  } catch (const std::exception& e) {
    Log::warning(ctx.where + ": \"" + key + "\" has a bad value (" + e.what() + "); default used");
    return def;
  }
  return v;
}
int intOf(const Json& j, const char* key, int def, const LoadContext& ctx) {
  // Fractions are cut toward zero, so 2.7 gives 2, while 3000000000 or the string "5" gives def.
  if (auto n = wholeNumber<int>(j)) return *n;
  Log::warning(ctx.where + ": \"" + key + "\" is not a whole number in range; default used");
  return def;
}
float floatOf(const Json& j, const char* key, float def, const LoadContext& ctx) {
  if (auto f = finiteFloat(j)) return *f;
  Log::warning(ctx.where + ": \"" + key + "\" is not a finite number; default used");
  return def;
}

// A template may include templates, itself among them; breadth as well as depth is capped, or a
// template with two copies of itself would build 2^64 objects.
constexpr int kMaxTreeDepth = 64;
constexpr int kMaxTemplateNesting = 16;
// Counted over one LoadContext, so all roots of a scene file share this limit, nested templates
// included.
constexpr std::size_t kMaxObjects = 4096;

// The result is constantly true so that the call can sit inside a condition. The flag makes the
// error appear once, although every later buildNode call on this context then returns null as
// well.
bool overBudget(LoadContext& ctx, const std::string& why) {
  if (!ctx.budgetSpent) Log::error(ctx.where + ": " + why + "; the rest of the tree is not built");
  ctx.budgetSpent = true;
  return true;
}

// Builds one object node (without running any lifecycle) under parent, or as a scene root.
// startInactive keeps a root asleep until the whole file is built and wired, whatever its data says.
GameObject* buildNode(const Json& node, GameObject* parent, Scene* scene, LoadContext& ctx, int depth,
                      bool startInactive = false) {
  // The root has depth 0, so depth 64 is still built and 65 is not. Unlike overBudget, this drops
  // just the one branch; its siblings go on being built.
  if (depth > kMaxTreeDepth) {
    Log::error(ctx.where + ": object tree too deep");
    return nullptr;
  }
  // The 4096th object is still built, and the request for one more spends the budget. Objects made
  // before that stay in the tree.
  if (ctx.budgetSpent ||
      (ctx.objectsBuilt >= kMaxObjects && overBudget(ctx, "more than " + std::to_string(kMaxObjects) + " objects")))
    return nullptr;
  const Json* data = &node;
  Json merged;
  std::size_t includesHere = ctx.templateChain.size();
  // A node may stand for a nested template, with its own keys overriding the template's root.
  if (node.contains("template") && node["template"].is_string()) {
    const std::string path = node["template"].get<std::string>();
    // The chain holds the templates being expanded around this node, so finding the path here
    // means a cycle. Without this test A including B including A would go on until a cap stopped
    // it.
    if (std::find(ctx.templateChain.begin(), ctx.templateChain.end(), path) != ctx.templateChain.end()) {
      Log::error(ctx.where + ": template '" + path + "' includes itself; that copy is not built");
      return nullptr;
    }
    if (ctx.templateChain.size() >= kMaxTemplateNesting) {
      overBudget(ctx, "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep");
      return nullptr;
    }
    auto p = Resources::loadTemplate(path);
    // When the template does not load, data still points to node, so an object is built from the
    // node's own keys alone.
    if (p) {
      ctx.templateChain.push_back(path);
      merged = p->data;
      // Scalar keys replace the template's, while children and components are added after the
      // template's own. A template with two children and a node with one give three, and a node's
      // "pos" wins over the template's.
      for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "template" && it.key() != "components" && it.key() != "children") merged[it.key()] = it.value();
      if (node.contains("children") && node["children"].is_array())
        for (auto& ch : node["children"]) merged["children"].push_back(ch);
      if (node.contains("components") && node["components"].is_array())
        for (auto& c : node["components"]) merged["components"].push_back(c);
      data = &merged;
    }
  }
  const Json& d = *data;
  ++ctx.objectsBuilt;
  std::string name = stringOf(d, "name", "GameObject");
  GameObject* go;
  if (parent) {
    go = GameObject::create(name, parent);
  } else {
    go = GameObject::create(name, nullptr);
    // A new root may land in another scene than the one being filled, so ownership is taken back
    // from the engine and handed over to the wanted scene. Children skip this, since they are
    // created under their parent.
    if (scene && go->scene() != scene) {
      auto owned = Engine::get().takeRoot(go);
      Engine::get().placeRoot(std::move(owned), scene);
    }
  }
  // Not yet active: nothing wakes until the whole tree is built and wired.
  if (d.contains("tag") && d["tag"].is_string()) go->setTag(d["tag"].get<std::string>());
  if (d.contains("layer")) go->layer = intOf(d["layer"], "layer", go->layer, ctx);
  if (d.contains("pos")) go->transform().setLocalPosition(vec3Of(d["pos"], {}, "pos", ctx));
  if (d.contains("rot")) go->transform().setLocalRotation(floatOf(d["rot"], "rot", 0, ctx));
  if (d.contains("scale")) go->transform().setLocalScale(vec3Of(d["scale"], Vec3::one(), "scale", ctx));

  if (d.contains("components") && d["components"].is_array()) {
    for (auto& cj : d["components"]) {
      if (!cj.is_object()) {
        Log::warning(ctx.where + ": a component of '" + name + "' is not an object");
        continue;
      }
      std::string type = stringOf(cj, "type", "");
      const TypeInfo* t = TypeRegistry::get().find(type);
      if (!t) {
        Log::warning(ctx.where + ": unknown component type '" + type + "' on '" + name + "'");
        continue;
      }
      auto c = t->make();
      // The raw pointer is taken before the move, because c is empty once attach has received it
      // and the fields are still to be read.
      Component* raw = c.get();
      go->attach(std::move(c), false);
      if (cj.contains("enabled") && cj["enabled"].is_boolean()) raw->setEnabled(cj["enabled"].get<bool>());
      // Object references cannot be looked up yet, as their targets may come later in the tree.
      // Work left in ctx.fixups waits for finish.
      TypeRegistry::get().readFields(*t, *raw, cj, ctx);
    }
  }
  if (d.contains("children") && d["children"].is_array())
    for (auto& ch : d["children"]) {
      if (ch.is_object())
        buildNode(ch, go, scene, ctx, depth + 1);
      else
        Log::warning(ctx.where + ": a child of '" + name + "' is not an object");
    }
  // Drops this node's template again, so that a sibling may use the same one. The chain thus lists
  // enclosing templates, not all those used so far.
  ctx.templateChain.resize(includesHere);
  // Set last, after components and children exist. For a root with startInactive the data's own
  // "active" is applied by the caller, once references are resolved.
  if (startInactive || (d.contains("active") && d["active"].is_boolean() && !d["active"].get<bool>()))
    go->SetActive(false);
  return go;
}

void finish(LoadContext& ctx) {
  // Must run after the whole tree is built and before any root is woken, because the fixups look
  // up objects by path and Awake may use the results. Clearing keeps a second call from repeating
  // them.
  for (auto& f : ctx.fixups) f();
  ctx.fixups.clear();
}

GameObject* instantiateData(const Json& data, const std::string& where, GameObject* parent, bool rename,
                            const std::map<long, Ref<GameObject>>* live) {
  LoadContext ctx;
  ctx.where = where;
  // Data without live references is a template file's, named by where: it may not include itself.
  if (!live) ctx.templateChain.push_back(where);
  GameObject* root = nullptr;
  // Captures root by reference: it is null during buildNode and set when the fixups run, so a path
  // looked up earlier would give null. Paths are relative to the root, which is itself "." or
  // empty, so the "(Clone)" rename does not disturb them.
  ctx.resolve = [&](const std::string& path) -> GameObject* {
    // A key such as "$live:2" comes from copyLive and names an object outside the copied tree. It
    // reads as null if that object has been destroyed since.
    if (path.rfind("$live:", 0) == 0 && live) {
      auto it = live->find(std::stol(path.substr(6)));
      return it == live->end() ? nullptr : it->second.get();
    }
    if (path.empty() || path == ".") return root;
    return root ? root->findChild(path) : nullptr;
  };
  // Build inactive so that no component wakes before its references are set.
  bool wantActive = boolOf(data, "active", true);
  root = buildNode(data, parent, nullptr, ctx, 0, true);
  if (!root) return nullptr;
  if (rename) root->setName(root->name() + "(Clone)");
  finish(ctx);
  // Waking runs Awake and OnEnable, which may destroy the copy at once.
  Ref<GameObject> made(root);
  if (wantActive) root->SetActive(true);
  return made.get();
}

}  // namespace

bool MessageBinding::invoke() const { return SendMessage(target.get(), method, arg); }

// Delivers to the first active and enabled component whose type has the method, then stops, so at
// most one component receives the message. False means that nobody took it.
bool SendMessage(GameObject* target, const std::string& method, const std::string& arg) {
  if (!target || method.empty()) return false;
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  const TypeRegistry& reg = TypeRegistry::get();
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (const MethodFn* fn = reg.findMethod(reg.nameOf(*c), method)) {
      (*fn)(*c, arg);
      return true;
    }
  }
  return false;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  return instantiateData(prefab.data, prefab.path, parent, true, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, GameObject* parent) {
  if (!prefab) {
    Log::error("Instantiate: the template is missing");
    return nullptr;
  }
  return Instantiate(*prefab, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 worldPos, float rotation, GameObject* parent) {
  // Placed before waking, so Awake and Start see the final position.
  GameObject* g = instantiateData(prefab.data, prefab.path, parent, true, nullptr);
  if (!g) return nullptr;
  g->transform().setPosition(worldPos);
  g->transform().setRotation(rotation);
  Ref<GameObject> made(g);
  if (boolOf(prefab.data, "active", true)) g->SetActive(true);
  return made.get();
}

namespace {
// Maps each object to the path that finds it from the root. The root is ".", its child Panel is
// "Panel" and Panel's child Title is "Panel/Title"; the root's name is left out, as findChild
// starts below it.
void pathsOf(GameObject& root, GameObject& at, const std::string& prefix, std::map<GameObject*, std::string>& out) {
  out[&at] = prefix.empty() ? "." : prefix;
  for (auto& ch : at.children()) pathsOf(root, *ch, prefix.empty() ? ch->name() : prefix + "/" + ch->name(), out);
}

// Writes the same keys that buildNode reads, so the two must change together. Tag, layer, active
// and enabled are left out at their defaults; position, rotation and scale are written in any
// case.
Json serializeWith(GameObject& g, SaveContext& ctx) {
  Json n = Json::object();
  n["name"] = g.name();
  if (g.tag() != "Untagged") n["tag"] = g.tag();
  if (g.layer) n["layer"] = g.layer;
  if (!g.activeSelf()) n["active"] = false;
  Vec3 p = g.transform().localPosition(), s = g.transform().localScale();
  n["pos"] = Json::array({p.x, p.y, p.z});
  n["rot"] = g.transform().localRotation();
  n["scale"] = Json::array({s.x, s.y, s.z});
  Json comps = Json::array();
  for (auto& c : g.components()) {
    // A component on its way out would otherwise come back to life in the copy.
    if (c->isPendingDestroyOrDead()) continue;
    std::string type = TypeRegistry::get().nameOf(*c);
    const TypeInfo* t = type.empty() ? nullptr : TypeRegistry::get().find(type);
    if (!t) {
      Log::warning("Instantiate: component of unregistered type on '" + g.name() + "' is not copied");
      continue;
    }
    Json cj = Json::object();
    cj["type"] = type;
    if (!c->enabled()) cj["enabled"] = false;
    TypeRegistry::get().writeFields(*t, *c, cj, ctx);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) n["components"] = std::move(comps);
  if (g.childCount()) {
    Json kids = Json::array();
    for (auto& ch : g.children()) kids.push_back(serializeWith(*ch, ctx));
    n["children"] = std::move(kids);
  }
  return n;
}
}  // namespace

Json serializeObject(GameObject& root) {
  std::map<GameObject*, std::string> paths;
  // Paths of the whole tree are collected before any field is written, so a component can refer to
  // an object that is serialized after it.
  pathsOf(root, root, "", paths);
  SaveContext ctx;
  ctx.refOf = [&](GameObject* g) -> Json {
    if (!g) return nullptr;
    auto it = paths.find(g);
    // A reference out of the tree becomes null, since a file cannot name a live object outside
    // itself. copyLive differs here and keeps such references.
    return it != paths.end() ? Json(it->second) : Json(nullptr);
  };
  return serializeWith(root, ctx);
}

namespace {
// Copies by way of data: serialize the original, then build from the result like a template.
// References inside the tree become paths and so lead to the copy; those leading outside go
// through the live table and still reach the same objects.
GameObject* copyLive(GameObject* original, GameObject* parent, bool keepActive) {
  if (!original) {
    Log::error("Instantiate: the original is gone");
    return nullptr;
  }
  std::map<GameObject*, std::string> paths;
  pathsOf(*original, *original, "", paths);
  std::map<long, Ref<GameObject>> live;
  SaveContext ctx;
  ctx.refOf = [&](GameObject* g) -> Json {
    if (!g) return nullptr;
    auto it = paths.find(g);
    if (it != paths.end()) return it->second;
    // Entries are not removed, so size plus one is a fresh number: 1, 2, 3 and so on. An outside
    // object referred to twice gets two entries, which both lead to it.
    long id = static_cast<long>(live.size()) + 1;
    live[id] = Ref<GameObject>(g);
    return "$live:" + std::to_string(id);
  };
  Json data = serializeWith(*original, ctx);
  // Makes instantiateData leave the copy asleep, so the caller can place it before Awake runs.
  if (!keepActive) data["active"] = false;
  return instantiateData(data, "copy of " + original->name(), parent, true, &live);
}
}  // namespace

GameObject* Instantiate(GameObject* original, GameObject* parent) { return copyLive(original, parent, true); }

GameObject* Instantiate(GameObject* original, Vec3 worldPos, float rotation, GameObject* parent) {
  if (!original) return copyLive(nullptr, parent, true);
  // Remembered here because the copy's data is forced to inactive and no longer tells.
  bool active = original->activeSelf();
  GameObject* g = copyLive(original, parent, false);
  if (!g) return nullptr;
  g->transform().setPosition(worldPos);
  g->transform().setRotation(rotation);
  // Waking may destroy the copy, so the weak handle returns null in that case instead of a
  // dangling pointer.
  Ref<GameObject> made(g);
  if (active) g->SetActive(true);
  return made.get();
}

// False means that the file has no usable "objects" array. Single entries that are skipped or fail
// to build do not make the result false.
bool buildSceneFromData(Scene& scene, const Json& data, const std::string& where) {
  if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
    Log::error(where + ": a scene file needs an \"objects\" array");
    return false;
  }
  LoadContext ctx;
  ctx.where = where;
  // Weak: waking one root runs Awake and OnEnable, which may destroy a later root at once.
  std::vector<Ref<GameObject>> roots;
  std::vector<bool> wanted;
  // The first part of a path names a root and the rest is searched below it: "Canvas/Panel/Title"
  // looks for "Panel/Title" under Canvas. If several roots share the name, each is tried until one
  // has the child.
  ctx.resolve = [&](const std::string& path) -> GameObject* {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& ref : roots)
      if (GameObject* r = ref.get(); r && r->name() == first) {
        if (slash == std::string::npos) return r;
        if (GameObject* c = r->findChild(path.substr(slash + 1))) return c;
      }
    return nullptr;
  };
  for (auto& node : data["objects"]) {
    if (!node.is_object()) {
      Log::warning(where + ": an entry of \"objects\" is not an object");
      continue;
    }
    // Both lists grow together, and a root that failed to build is stored as an empty handle, so
    // wanted[i] keeps belonging to roots[i].
    wanted.push_back(boolOf(node, "active", true));
    roots.emplace_back(buildNode(node, nullptr, &scene, ctx, 0, true));
  }
  // Runs once after all roots exist, so an early root can refer to a later one.
  finish(ctx);
  for (size_t i = 0; i < roots.size(); ++i)
    if (GameObject* r = roots[i].get(); r && wanted[i]) r->SetActive(true);
  return true;
}

void installSceneFiles() {
  Engine::get().setSceneBuilder([](Scene* scene, const std::string& nameOrPath) -> bool {
    // A null scene asks whether the scene exists, without building anything.
    if (!scene) return Resources::sceneExists(nameOrPath);
    auto data = Resources::loadSceneData(nameOrPath);
    return data && buildSceneFromData(*scene, *data, "scene " + nameOrPath);
  });
}

}  // namespace gx
