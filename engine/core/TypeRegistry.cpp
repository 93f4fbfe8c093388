// Looking up behaviour types by name and reading their fields from data without trusting it.
#include "engine/core/TypeRegistry.h"

#include <stdexcept>
#include <typeindex>

#include "engine/core/NumberRange.h"

namespace gx {

TypeRegistry& TypeRegistry::get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const MethodFn* TypeRegistry::findMethod(const std::string& typeName, const std::string& method) const {
  // Bases are followed by name; the guard stops a base chain that data or a slip made circular.
  std::string name = typeName;
  for (int depth = 0; depth < 16 && !name.empty(); ++depth) {
    const TypeInfo* t = find(name);
    if (!t) return nullptr;
    if (auto it = t->methods.find(method); it != t->methods.end()) return &it->second;
    name = t->baseName;
  }
  return nullptr;
}

std::string TypeRegistry::nameOf(const Component& c) const {
  if (!c.typeName().empty()) return c.typeName();
  auto it = names_.find(std::type_index(typeid(c)));
  return it == names_.end() ? std::string() : it->second;
}

std::unique_ptr<Component> TypeRegistry::create(const std::string& name) const {
  const TypeInfo* t = find(name);
  return t ? t->make() : nullptr;
}

Component* TypeRegistry::addTo(GameObject& go, const std::string& name) const {
  auto c = create(name);
  if (!c) {
    Log::warning("AddComponent: unknown component type '" + name + "'");
    return nullptr;
  }
  return go.attach(std::move(c));
}

void TypeRegistry::readFields(const TypeInfo& t, Component& c, const Json& data, LoadContext& ctx) const {
  if (!t.baseName.empty())
    if (const TypeInfo* b = find(t.baseName)) readFields(*b, c, data, ctx);
  for (auto& f : t.fields) {
    auto it = data.find(f->name);
    if (it == data.end()) continue;
    try {
      f->read(c, *it, ctx);
    } catch (const std::exception& e) {
      Log::warning(ctx.where + ": field '" + f->name + "' of " + t.name + " has a bad value: " + e.what());
    }
  }
  if (t.readExtra) {
    try {
      t.readExtra(c, data, ctx);
    } catch (const std::exception& e) {
      Log::warning(ctx.where + ": bad data for " + t.name + ": " + e.what());
    }
  }
}

void TypeRegistry::writeFields(const TypeInfo& t, const Component& c, Json& out, SaveContext& ctx) const {
  if (!t.baseName.empty())
    if (const TypeInfo* b = find(t.baseName)) writeFields(*b, c, out, ctx);
  for (auto& f : t.fields) out[f->name] = f->write(c, ctx);
  if (t.writeExtra) t.writeExtra(c, out, ctx);
}

namespace {
// A missing coordinate reads as its default; one that is there but not a finite number spoils the value.
float num(const Json& j, size_t i, const char* key, float def) {
  const Json* v = nullptr;
  if (j.is_array()) {
    if (i < j.size()) v = &j[i];
  } else if (j.is_object()) {
    auto it = j.find(key);
    if (it != j.end()) v = &*it;
  } else {
    throw std::runtime_error("expected an array or an object");
  }
  if (!v) return def;
  auto f = finiteFloat(*v);
  if (!f) throw std::runtime_error(std::string("coordinate ") + key + " is not a finite number");
  return *f;
}
}  // namespace

void FieldCodec<Vec2>::read(Vec2& v, const Json& j, LoadContext&) { v = {num(j, 0, "x", 0), num(j, 1, "y", 0)}; }

void FieldCodec<Vec3>::read(Vec3& v, const Json& j, LoadContext&) {
  v = {num(j, 0, "x", 0), num(j, 1, "y", 0), num(j, 2, "z", 0)};
}

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) throw std::runtime_error("colour must be #RRGGBB or #RRGGBBAA");
    if (s.size() == 6) s += "ff";
    v = Color::fromHex(static_cast<unsigned>(std::stoul(s, nullptr, 16)));
    return;
  }
  v = {num(j, 0, "r", 1), num(j, 1, "g", 1), num(j, 2, "b", 1), num(j, 3, "a", 1)};
}

void resolveLater(LoadContext& ctx, const Json& j, std::function<void(GameObject*)> set) {
  if (j.is_null()) {
    set(nullptr);
    return;
  }
  if (!j.is_string()) throw std::runtime_error("an object reference is a path string");
  std::string path = j.get<std::string>();
  ctx.fixups.push_back([set = std::move(set), path, &ctx] {
    GameObject* g = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!g) Log::warning(ctx.where + ": reference '" + path + "' names no object");
    set(g);
  });
}

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& v, const Json& j, LoadContext& ctx) {
  v.reset();
  resolveLater(ctx, j, [&v](GameObject* g) { v = g; });
}

void FieldCodec<MessageBinding>::read(MessageBinding& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) throw std::runtime_error("a message binding is {\"target\",\"method\",\"arg\"}");
  v.method = j.value("method", std::string());
  v.arg = j.value("arg", std::string());
  if (j.contains("target")) FieldCodec<Ref<GameObject>>::read(v.target, j["target"], ctx);
}

Json FieldCodec<MessageBinding>::write(const MessageBinding& v, SaveContext& ctx) {
  Json o = Json::object();
  o["target"] = ctx.refOf(v.target.get());
  o["method"] = v.method;
  if (!v.arg.empty()) o["arg"] = v.arg;
  return o;
}

}  // namespace gx
