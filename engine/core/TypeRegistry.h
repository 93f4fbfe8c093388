// The registry of behaviour types: creates components by type name and sets their fields from data.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/core/Resources.h"

namespace gx {

// Resolves object references of the file being instantiated, once the whole tree exists.
struct LoadContext {
  std::function<GameObject*(const std::string& path)> resolve;
  std::vector<std::function<void()>> fixups;
  std::string where;  // for log lines
  // What one instantiation has spent, so a template that includes itself cannot grow without end.
  std::size_t objectsBuilt = 0;
  std::vector<std::string> templateChain;
  bool budgetSpent = false;
};

// Turns object references into paths inside the tree being copied, or into live ids outside it.
struct SaveContext {
  std::function<Json(GameObject*)> refOf;
};

// A named operation on a target object: button handlers and tween callbacks bound in data.
struct MessageBinding {
  Ref<GameObject> target;
  std::string method;
  std::string arg;
  // Delivers the message to the first of the target's live behaviours that knows it.
  bool invoke() const;
};

// Sends a named message to an object's behaviours; false when none knows it.
bool SendMessage(GameObject* target, const std::string& method, const std::string& arg = "");

template <class V, class = void>
struct FieldCodec;

// Reads an object path now and hands the object to set once the whole tree exists.
void resolveLater(LoadContext& ctx, const Json& j, std::function<void(GameObject*)> set);

#define GX_SIMPLE_CODEC(T)                                                  \
  template <>                                                               \
  struct FieldCodec<T> {                                                    \
    static void read(T& v, const Json& j, LoadContext&) { v = j.get<T>(); } \
    static Json write(const T& v, SaveContext&) { return Json(v); }         \
  };
GX_SIMPLE_CODEC(bool)
GX_SIMPLE_CODEC(std::string)
#undef GX_SIMPLE_CODEC

// Numbers from data: a value that is not a finite number the field can hold is refused, so the field
// keeps its default and readFields logs it.
template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
  static void read(N& v, const Json& j, LoadContext&) {
    if constexpr (std::is_integral_v<N>) {
      auto n = wholeNumber<N>(j);
      if (!n) throw std::runtime_error("expected a whole number in range, not " + writeCompact(j).substr(0, 40));
      v = *n;
    } else {
      auto n = finiteDouble(j);
      if (!n || std::fabs(*n) > static_cast<double>(std::numeric_limits<N>::max()))
        throw std::runtime_error("expected a finite number, not " + writeCompact(j).substr(0, 40));
      v = static_cast<N>(*n);
    }
  }
  static Json write(const N& v, SaveContext&) { return Json(v); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& v, const Json& j, LoadContext&) {
    auto n = wholeNumber<int>(j);
    if (!n) throw std::runtime_error("expected a whole number in range, not " + writeCompact(j).substr(0, 40));
    v = static_cast<E>(*n);
  }
  static Json write(const E& v, SaveContext&) { return Json(static_cast<int>(v)); }
};

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& v, const Json& j, LoadContext&);
  static Json write(const Vec2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& v, const Json& j, LoadContext&);
  static Json write(const Vec3& v, SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {
  static void read(Color& v, const Json& j, LoadContext&);
  static Json write(const Color& v, SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& v, const Json& j, LoadContext& ctx);
  static Json write(const Ref<GameObject>& v, SaveContext& ctx) { return ctx.refOf(v.get()); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    resolveLater(ctx, j, [&v](GameObject* g) { v = g ? g->GetComponent<T>() : nullptr; });
  }
  static Json write(const Ref<T>& v, SaveContext& ctx) {
    T* c = v.get();
    return ctx.refOf(c ? c->gameObject() : nullptr);
  }
};

template <>
struct FieldCodec<MessageBinding> {
  static void read(MessageBinding& v, const Json& j, LoadContext& ctx);
  static Json write(const MessageBinding& v, SaveContext& ctx);
};

#define GX_RESOURCE_CODEC(T, loader)                                                                                 \
  template <>                                                                                                        \
  struct FieldCodec<std::shared_ptr<const T>> {                                                                      \
    static void read(std::shared_ptr<const T>& v, const Json& j, LoadContext&) {                                     \
      v = j.is_string() && !j.get<std::string>().empty() ? Resources::loader(j.get<std::string>()) : nullptr;        \
    }                                                                                                                \
    static Json write(const std::shared_ptr<const T>& v, SaveContext&) { return v ? Json(v->path) : Json(nullptr); } \
  };
GX_RESOURCE_CODEC(Prefab, loadTemplate)
GX_RESOURCE_CODEC(Sprite, loadSprite)
GX_RESOURCE_CODEC(TextAsset, loadText)
GX_RESOURCE_CODEC(AudioClip, loadAudio)
#undef GX_RESOURCE_CODEC

template <class V>
struct FieldCodec<std::vector<V>> {
  static void read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    v.clear();
    if (!j.is_array()) return;
    v.resize(j.size());  // sized once: fixups keep pointers to the elements
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::read(v[i], j[i], ctx);
  }
  static Json write(const std::vector<V>& v, SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<V>::write(e, ctx));
    return a;
  }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static void read(std::array<V, N>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return;
    for (size_t i = 0; i < N && i < j.size(); ++i) FieldCodec<V>::read(v[i], j[i], ctx);
  }
  static Json write(const std::array<V, N>& v, SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<V>::write(e, ctx));
    return a;
  }
};

class FieldInfo {
 public:
  explicit FieldInfo(std::string n) : name(std::move(n)) {}
  virtual ~FieldInfo() = default;
  virtual void read(Component& c, const Json& j, LoadContext& ctx) const = 0;
  virtual Json write(const Component& c, SaveContext& ctx) const = 0;
  std::string name;
};

template <class C, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string n, V C::*m) : FieldInfo(std::move(n)), member_(m) {}
  void read(Component& c, const Json& j, LoadContext& ctx) const override {
    FieldCodec<V>::read(static_cast<C&>(c).*member_, j, ctx);
  }
  Json write(const Component& c, SaveContext& ctx) const override {
    return FieldCodec<V>::write(static_cast<const C&>(c).*member_, ctx);
  }

 private:
  V C::*member_;
};

// A method that data may call by name (button handlers, tween callbacks, driver messages).
using MethodFn = std::function<void(Component&, const std::string& arg)>;

struct TypeInfo {
  std::string name;
  std::map<std::string, MethodFn> methods;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::string baseName;  // fields of the base type are read first
  // Extra data handling for types whose state is not a list of fields.
  std::function<void(Component&, const Json&, LoadContext&)> readExtra;
  std::function<void(const Component&, Json&, SaveContext&)> writeExtra;
};

// Declares the fields of a type C in its registration.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}
  template <class V>
  TypeBuilder& field(std::string name, V C::*m) {
    t_.fields.push_back(std::make_unique<MemberField<C, V>>(std::move(name), m));
    return *this;
  }
  template <class B>
  TypeBuilder& base(std::string baseName) {
    static_assert(std::is_base_of_v<B, C>);
    t_.baseName = std::move(baseName);
    return *this;
  }
  // Registers a method that data may call by name; the argument is the binding's text.
  TypeBuilder& method(const std::string& name, void (C::*fn)()) {
    t_.methods[name] = [fn](Component& c, const std::string&) { (static_cast<C&>(c).*fn)(); };
    return *this;
  }
  TypeBuilder& method(const std::string& name, void (C::*fn)(const std::string&)) {
    t_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<C&>(c).*fn)(a); };
    return *this;
  }
  // For methods whose argument needs reading first (a flag, a number, an object name).
  TypeBuilder& method(const std::string& name, std::function<void(C&, const std::string&)> fn) {
    t_.methods[name] = [fn = std::move(fn)](Component& c, const std::string& a) { fn(static_cast<C&>(c), a); };
    return *this;
  }
  TypeBuilder& extra(std::function<void(C&, const Json&, LoadContext&)> r,
                     std::function<void(const C&, Json&, SaveContext&)> w) {
    t_.readExtra = [r](Component& c, const Json& j, LoadContext& x) { r(static_cast<C&>(c), j, x); };
    t_.writeExtra = [w](const Component& c, Json& j, SaveContext& x) { w(static_cast<const C&>(c), j, x); };
    return *this;
  }

 private:
  TypeInfo& t_;
};

class TypeRegistry {
 public:
  static TypeRegistry& get();

  template <class C>
  TypeBuilder<C> add(const std::string& name) {
    auto& t = types_[name];
    t = std::make_unique<TypeInfo>();
    t->name = name;
    t->make = [name]() -> std::unique_ptr<Component> {
      auto c = std::make_unique<C>();
      setComponentHooks<C>(*c);
      c->typeName_ = name;
      return c;
    };
    names_[std::type_index(typeid(C))] = name;
    return TypeBuilder<C>(*t);
  }
  const TypeInfo* find(const std::string& name) const;
  // The registered method of a type or of one of its bases, or null.
  const MethodFn* findMethod(const std::string& typeName, const std::string& method) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>>& types() const { return types_; }
  // The registered name of a component's dynamic type, or "".
  std::string nameOf(const Component& c) const;
  std::unique_ptr<Component> create(const std::string& name) const;
  // Sets every field present in data; unknown keys are ignored, bad values logged and skipped.
  void readFields(const TypeInfo& t, Component& c, const Json& data, LoadContext& ctx) const;
  void writeFields(const TypeInfo& t, const Component& c, Json& out, SaveContext& ctx) const;

  // Adds a component by type name at run time ("AddComponent" from data or the driver).
  Component* addTo(GameObject& go, const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> types_;
  std::map<std::type_index, std::string> names_;
};

// Describes a type's fields and methods in its source file:
//   GX_REGISTER(SpriteRenderer) { t.field("sprite", &SpriteRenderer::sprite); }
// which also defines gxRegister_SpriteRenderer(), adding the type under its own name. The layer's
// registration function lists it in one line, declaring and calling that function:
//   GX_TYPE(SpriteRenderer);
// No static initialisers: a type is known exactly when its layer's list has run.
#define GX_REGISTER(Type)                                                        \
  void gxDescribe(::gx::TypeBuilder<Type>& t);                                   \
  [[maybe_unused]] void gxRegister_##Type() { ::gx::registerType<Type>(#Type); } \
  void gxDescribe([[maybe_unused]] ::gx::TypeBuilder<Type>& t)

// One line of a layer's list, inside its registration function. The declaration names the function in
// the namespace around that function, so a type of another namespace is listed from a function there.
#define GX_TYPE(Type)         \
  do {                        \
    void gxRegister_##Type(); \
    gxRegister_##Type();      \
  } while (false)

// Adds a type under its name; its GX_REGISTER description is found in the type's own namespace. Tests
// call it for their own small types.
template <class C>
void registerType(const std::string& name) {
  auto b = TypeRegistry::get().add<C>(name);
  gxDescribe(b);
}

}  // namespace gx
