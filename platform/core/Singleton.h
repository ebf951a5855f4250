#pragma once
// A scene singleton: the one component of type T, found in the loaded scenes on first use
// or created on a new object. The last T to be created (awoken) wins. After a scene reload
// the old instance reads null and the next Instance() finds the new scene's.
//
//   class DataManager : public Singleton<DataManager> { ... };
//   DataManager::Instance()->...
//
// A subclass that overrides Awake calls Singleton<T>::Awake() first.
// PersistentSingleton and PersistentHumbleSingleton are the variants that survive loads.
#include "platform/core/SingletonLookup.h"

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() { return SingletonLookup::FindOrCreate<T>(instance_); }
  // The registered instance without finding or creating one.
  static T* Existing() { return instance_.Get(); }

 protected:
  void Awake() override { instance_ = static_cast<T*>(this); }

 private:
  static inline Ref<T> instance_;
};
