// Walks a data file as the loader would, merging nested templates, and asks the type registry about every key.
#include "engine/core/DataCheck.h"

#include <deque>
#include <exception>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

namespace {

// Finds broken entries in scene and template JSON with a Checker that serves a single run. walk()
// merges templates, records each object as a Node and indexes it by path; checkComponents() then
// tests each component's keys, values and method bindings against the type registry. The second
// pass needs the finished index, because references are looked up in it. Problems are collected
// and the run goes on past them, except when a scene has no objects array.
const std::set<std::string> kNodeKeys = {"name", "pos",   "rot",        "scale",    "active",
                                         "tag",  "layer", "components", "children", "template"};
const std::set<std::string> kComponentKeys = {"type", "enabled"};

// data points into the caller's JSON or into owned_, so a node is usable only while both exist.
struct Node {
  std::string path;
  const Json* data = nullptr;
  std::vector<std::string> types;
};

class Checker {
 public:
  Checker(std::string where, bool scene) : where_(std::move(where)), scene_(scene) {}

  std::vector<std::string> run(const Json& data) {
    if (scene_) {
      if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        problem("a scene file needs an \"objects\" array");
        return problems_;
      }
      for (const Json& root : data["objects"]) walk(root, "", 0);
    } else {
      walk(data, "", 0);
    }
    // References may point forward, so components are checked once every object is known.
    for (const Node& n : nodes_) checkComponents(n);
    return problems_;
  }

 private:
  void problem(const std::string& what) { problems_.push_back(where_ + ": " + what); }

  // Mirrors the loader: a node naming a template stands for the template's root with its own keys on top.
  void walk(const Json& node, const std::string& parentPath, int depth) {
    if (!node.is_object()) {
      problem("an object entry under '" + parentPath + "' is not a JSON object");
      return;
    }
    // Stops a template that contains itself from recursing without end; depth 64 is still
    // accepted, 65 is reported.
    if (depth > 64) {
      problem("object tree under '" + parentPath + "' is too deep");
      return;
    }
    const Json* d = &node;
    if (node.contains("template")) {
      const Json& t = node["template"];
      auto p = t.is_string() ? Resources::loadTemplate(t.get<std::string>()) : nullptr;
      if (!p) {
        problem("template '" + (t.is_string() ? t.get<std::string>() : t.dump()) + "' under '" + parentPath +
                "' does not exist");
      } else {
        // Works on a copy, so the loaded template stays unchanged. The node's plain keys replace
        // the template's, while its children and components are added after them: a template with
        // component A and a node with B are checked as A, B.
        Json merged = p->data;
        for (auto it = node.begin(); it != node.end(); ++it)
          if (it.key() != "template" && it.key() != "components" && it.key() != "children")
            merged[it.key()] = it.value();
        for (const char* list : {"children", "components"})
          if (node.contains(list) && node[list].is_array())
            for (const Json& e : node[list]) merged[list].push_back(e);
        // Nodes keep pointers to these merged objects. Adding to the end of a deque leaves earlier
        // elements where they are; a vector could move them.
        owned_.push_back(std::move(merged));
        d = &owned_.back();
      }
    }
    std::string name = d->contains("name") && (*d)["name"].is_string() ? (*d)["name"].get<std::string>() : "GameObject";
    // A scene root A with child B gives "A" and "A/B"; in a template the root is "." and that
    // child is plain "B".
    std::string path = depth == 0 ? (scene_ ? name : ".") : (parentPath == "." ? name : parentPath + "/" + name);
    for (auto it = d->begin(); it != d->end(); ++it)
      if (!kNodeKeys.count(it.key())) problem("object '" + path + "' has an unknown key '" + it.key() + "'");
    Node n{path, d, {}};
    if (d->contains("components") && (*d)["components"].is_array())
      for (const Json& c : (*d)["components"])
        if (c.is_object() && c.contains("type") && c["type"].is_string())
          n.types.push_back(c["type"].get<std::string>());
    byPath_.emplace(path, nodes_.size());  // the first object of a path is the one a reference finds
    // The index just stored in byPath_ is this node's position, so it must be pushed before a
    // child is walked.
    nodes_.push_back(n);
    if (d->contains("children") && (*d)["children"].is_array())
      for (const Json& ch : (*d)["children"]) walk(ch, path, depth + 1);
  }

  // An empty reference means the root in a template, but gets no such meaning in a scene. The
  // result points into nodes_, which has stopped growing by the time components are checked.
  const Node* find(const std::string& ref) const {
    std::string key = ref;
    if (!scene_ && key.empty()) key = ".";
    auto it = byPath_.find(key);
    return it == byPath_.end() ? nullptr : &nodes_[it->second];
  }

  // Looks in the type first and then up its bases by name, at most 16 levels, so a circular base
  // chain ends. extra turns true when a type without the field, met on the way, reads keys of its
  // own.
  static const FieldInfo* fieldOf(const TypeInfo* t, const std::string& key, bool& extra) {
    const TypeRegistry& reg = TypeRegistry::get();
    for (int depth = 0; t && depth < 16; ++depth) {
      for (const auto& f : t->fields)
        if (f->name == key) return f.get();
      if (t->readExtra) extra = true;
      t = t->baseName.empty() ? nullptr : reg.find(t->baseName);
    }
    return nullptr;
  }

  void checkComponents(const Node& n) {
    const Json& d = *n.data;
    if (!d.contains("components")) return;
    if (!d["components"].is_array()) {
      problem("object '" + n.path + "' has \"components\" that is not a list");
      return;
    }
    for (const Json& c : d["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        problem("a component of '" + n.path + "' has no \"type\"");
        continue;
      }
      std::string type = c["type"].get<std::string>();
      const TypeInfo* t = TypeRegistry::get().find(type);
      if (!t) {
        problem("object '" + n.path + "': unknown component type '" + type + "'");
        continue;
      }
      // The values are read into this throwaway instance, which all keys of the component share.
      auto scratch = t->make();
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (kComponentKeys.count(it.key())) continue;
        std::string at = "'" + n.path + "' " + type + "." + it.key();
        bool extra = false;
        const FieldInfo* f = fieldOf(t, it.key(), extra);
        if (!f) {
          // A type that reads its own keys besides its fields is trusted with the ones it knows.
          if (!extra) problem(at + " is not a field of " + type + " or its bases");
          continue;
        }
        checkValue(at, *f, *scratch, it.value());
        checkBindings(at, it.value());
      }
    }
  }

  // Reads the value as the loader does; paths it asks for must name objects, and a path string that
  // reads back as nothing names a resource that does not exist.
  void checkValue(const std::string& at, const FieldInfo& f, Component& c, const Json& value) {
    LoadContext ctx;
    ctx.where = where_;
    std::set<std::string> asked;
    // Every path resolves to one stand-in object, so the codecs finish quietly; the paths are checked here.
    ctx.resolve = [&](const std::string& path) -> GameObject* {
      // Noting what the codec asks for shows which strings are object references, without knowing
      // the field's type. A set reports a repeated path once per field.
      asked.insert(path);
      return standIn();
    };
    try {
      f.read(c, value, ctx);
      // Fixups may resolve paths too, so they run before asked is examined.
      for (auto& fix : ctx.fixups) fix();
    } catch (const std::exception& e) {
      problem(at + " has a bad value: " + e.what());
      return;
    }
    for (const auto& path : asked)
      if (!find(path)) problem(at + " refers to '" + path + "', which names no object");
    SaveContext save;
    // References are written back as null, just like resources that failed to load; the asked set
    // is what lets missingResources() tell the two apart.
    save.refOf = [](GameObject*) { return Json(nullptr); };
    Json back;
    try {
      back = f.write(c, save);
    } catch (const std::exception&) {
      // Without a written form there is nothing to compare, so the resource check is skipped for
      // this value.
      return;
    }
    missingResources(at, value, back, asked);
  }

  // Created at the first reference, so data without references makes no object; the destructor
  // removes it.
  GameObject* standIn() {
    if (!standIn_) standIn_ = GameObject::create("DataCheck stand-in");
    return standIn_.get();
  }

  // Compares the input with what was written back, element by element: ["a", "b"] returning as
  // ["a", null] reports "b". Objects are not searched, and elements beyond the shorter array are
  // ignored.
  void missingResources(const std::string& at, const Json& in, const Json& back, const std::set<std::string>& refs) {
    if (in.is_string()) {
      const std::string s = in.get<std::string>();
      if (!s.empty() && back.is_null() && !refs.count(s)) problem(at + " names '" + s + "', which does not exist");
      return;
    }
    if (in.is_array() && back.is_array())
      for (size_t i = 0; i < in.size() && i < back.size(); ++i) missingResources(at, in[i], back[i], refs);
  }

  // Every {"target", "method"} inside a value must reach a method that a behaviour of the target registered.
  void checkBindings(const std::string& at, const Json& value) {
    if (value.is_array()) {
      for (const Json& e : value) checkBindings(at, e);
      return;
    }
    if (!value.is_object()) return;
    if (value.contains("method") && value["method"].is_string() && value.contains("target")) {
      std::string method = value["method"].get<std::string>();
      // A target that isn't a string counts as empty, which in a template means the root.
      std::string target = value["target"].is_string() ? value["target"].get<std::string>() : "";
      const Node* n = find(target);
      if (!n) return;  // reported as a reference
      const TypeRegistry& reg = TypeRegistry::get();
      // One matching behaviour on the target is enough.
      for (const auto& type : n->types)
        if (reg.findMethod(type, method)) return;
      std::string types;
      for (const auto& type : n->types) types += (types.empty() ? "" : ", ") + type;
      problem(at + " calls '" + method + "' on '" + target + "', whose behaviours (" +
              (types.empty() ? "none" : types) + ") register no such method");
      return;
    }
    // An object that isn't a binding may hold some deeper down, so each of its values is searched.
    for (auto it = value.begin(); it != value.end(); ++it) checkBindings(at, it.value());
  }

  std::string where_;
  bool scene_;
  std::deque<Json> owned_;
  std::vector<Node> nodes_;
  std::map<std::string, size_t> byPath_;
  std::vector<std::string> problems_;
  Ref<GameObject> standIn_;

 public:
  ~Checker() {
    if (GameObject* g = standIn_.get()) DestroyImmediate(g);
  }
};

}  // namespace

std::vector<std::string> DataCheck::scene(const Json& data, const std::string& where) {
  // A fresh Checker per call matters, because nodes and problems pile up in its members.
  return Checker(where, true).run(data);
}

std::vector<std::string> DataCheck::objectTemplate(const Json& data, const std::string& where) {
  return Checker(where, false).run(data);
}

bool DataCheck::looksLikeTemplate(const Json& data) {
  // An object with neither key, such as one holding just a name, counts as other data.
  return data.is_object() && (data.contains("components") || data.contains("children"));
}

}  // namespace gx
