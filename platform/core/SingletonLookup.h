#pragma once
// The lookup behind every scene singleton's Instance(): the registered instance while it
// lives, else the first active T that a scene search finds, else a T on a new object.
#include "platform/core/GameObject.h"
#include "platform/core/HideFlags.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace SingletonLookup {

template <class T>
T* FindOrCreate(Ref<T>& registered, HideFlags createdFlags = HideFlags::None) {
  if (T* t = registered.Get()) return t;
  registered = GameObject::FindObjectOfType<T>();
  if (!registered) {
    GameObject* go = GameObject::Create(TypeName<T>());
    go->hideFlags = createdFlags;
    T* created = go->AddComponent<T>();
    // Set by the creation hook already, unless the object was made inside a creation batch
    // and wakes later.
    if (!registered) registered = created;
  }
  return registered.Get();
}

}  // namespace SingletonLookup
