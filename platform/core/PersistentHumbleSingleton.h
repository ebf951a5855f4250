#pragma once
// A singleton that survives scene loads and gives way to newer ones: each T that wakes
// notes `InitializationTime` (the scaled game time, Time::time()), moves to the scene that
// survives loads, destroys the scene object of every live T created earlier, and is
// registered when none is (a registration whose object it just destroyed counts as none).
// Of two with the same InitializationTime (woken in the same frame) the one that woke first
// counts as the earlier, so the newest always wins.
//
// Instance() finds or creates as Singleton<T>::Instance() does, except that an object it
// creates is hidden and not saved (HideFlags::HideAndDontSave): scene searches and `dump`
// do not see it, and it is never part of a copy.
//
// A subclass that overrides Awake calls PersistentHumbleSingleton<T>::Awake() first.
#include <cstdint>
#include <vector>

#include "platform/core/SingletonLookup.h"
#include "platform/core/Time.h"

template <class T>
class PersistentHumbleSingleton : public Component {
 public:
  float InitializationTime = 0.f;

  static T* Instance() { return SingletonLookup::FindOrCreate<T>(_instance, HideFlags::HideAndDontSave); }
  static T* Existing() { return _instance.Get(); }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    InitializationTime = static_cast<float>(Time::time());
    wakeOrder_ = ++lastWake_;
    GameObject::DontDestroyOnLoad(gameObject());
    // The T woken so far are the only ones with a time to compare.
    std::vector<Ref<T>> kept;
    for (const Ref<T>& ref : woken_) {
      T* other = ref.Get();
      if (other == nullptr || other == self || other->gameObject()->isPendingDestroy()) continue;
      if (other->IsEarlierThan(*self)) {
        if (_instance.Get() == other) _instance.Reset();
        Object::Destroy(other->gameObject());
      } else {
        kept.push_back(ref);
      }
    }
    kept.push_back(self);
    woken_ = std::move(kept);
    if (!_instance) _instance = self;
  }

 private:
  bool IsEarlierThan(const PersistentHumbleSingleton& other) const {
    if (InitializationTime != other.InitializationTime) return InitializationTime < other.InitializationTime;
    return wakeOrder_ < other.wakeOrder_;
  }

  uint64_t wakeOrder_ = 0;
  static inline uint64_t lastWake_ = 0;
  static inline std::vector<Ref<T>> woken_;
  static inline Ref<T> _instance;
};
