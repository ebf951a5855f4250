#pragma once
// A singleton that survives scene loads and keeps the first instance: the first T to wake
// is registered, moved to the scene that survives loads and gets `_enabled`; every later T
// that wakes while it lives has its scene object destroyed (its `_enabled` stays false).
// Instance() finds or creates exactly as Singleton<T>::Instance() does.
//
// A subclass that overrides Awake calls PersistentSingleton<T>::Awake() first.
#include "platform/core/SingletonLookup.h"

template <class T>
class PersistentSingleton : public Component {
 public:
  static T* Instance() { return SingletonLookup::FindOrCreate<T>(_instance); }
  static T* Existing() { return _instance.Get(); }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    // Instance() may have registered a T made in a creation batch before it woke.
    if (!_instance || _instance.Get() == self) {
      _instance = self;
      GameObject::DontDestroyOnLoad(gameObject());
      _enabled = true;
      return;
    }
    _enabled = false;  // a copy of the registered one must not keep its flag
    Object::Destroy(gameObject());
  }

  bool _enabled = false;

 private:
  static inline Ref<T> _instance;
};
