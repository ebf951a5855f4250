#pragma once
// How the player store reaches the screens and systems of the scene that do the visible
// side of its rules. Each seam is a small interface that the owning component implements
// (the screen hub, the currency bar, the hero...); the store finds it among the scene's
// components, inactive ones included, and does nothing visible while none exists, so the
// record's rules work before (and without) their screens.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

template <class T>
class SceneSeam {
 public:
  // The implementing component, remembered until it is destroyed. What one seam found is
  // shared by every seam of its type, so a new holder (a coin of the battle) does not walk
  // the scenes again.
  T* Get() {
    if (Component* owner = owner_.Get()) {
      if (T* seam = dynamic_cast<T*>(owner)) return seam;
    }
    if (Component* shared = Shared().Get()) {
      if (T* seam = dynamic_cast<T*>(shared)) {
        owner_ = shared;
        return seam;
      }
    }
    T* found = GameObject::FindObjectOfType<T>(true);
    owner_ = dynamic_cast<Component*>(found);
    Shared() = owner_;
    return found;
  }

  // Points the seam at one implementation, ahead of any other in the scene (tests put a
  // stand-in in a screen's place).
  void Set(T* seam) { owner_ = dynamic_cast<Component*>(seam); }

  // Every implementing component (several screens may show the same value).
  static std::vector<T*> All() { return GameObject::FindObjectsOfType<T>(true); }

 private:
  static Ref<Component>& Shared() {
    static Ref<Component> shared;
    return shared;
  }

  Ref<Component> owner_;
};
