// Base of everything that lives in a scene, with the liveness token behind weak handles.
#pragma once

#include <memory>
#include <string>

namespace gx {

// Anything with a lifetime that handles, listeners, routines and tweens can be bound to.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Expires the moment the object is destroyed, before its memory is released. Made when first asked for:
  // most objects of a scene (a button's stars, its texts) are never bound to, and thousands of tokens
  // nobody holds were a good part of a menu's memory in objects.
  std::weak_ptr<const void> lifetime() const {
    if (!alive_ && !expired_) alive_ = std::make_shared<char>(0);
    return alive_;
  }
  bool alive() const { return !expired_; }

 protected:
  void expire() {
    expired_ = true;
    alive_.reset();
  }

 private:
  mutable std::shared_ptr<const void> alive_;
  bool expired_ = false;
};

// A weak handle: reads as empty once its object is destroyed, so checking it never touches freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->lifetime();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

// True while the owner of a callback still exists; an empty owner token means "no owner" and always fails.
inline bool ownerAlive(const std::weak_ptr<const void>& token) { return !token.expired(); }

}  // namespace gx
