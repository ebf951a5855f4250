#pragma once
// A handle to a scene object or component that reads null once the target is destroyed.
// Keep these, never raw pointers, in anything that lives across frames. Reaching through a
// null handle (-> or *) stops a debug build with the handle's type; test with Get() or bool
// first where the target may be gone.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/TypeName.h"

class RefVisitor;

// Logs and aborts: a null handle was reached through.
[[noreturn]] void FailNullRef(const std::string& typeName);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<const T*>(other.Get())) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  friend class RefVisitor;
  T* Checked() const {
    T* target = Get();
#ifndef NDEBUG
    if (target == nullptr) FailNullRef(TypeName<T>());
#endif
    return target;
  }

  ObjectId id_;
};
