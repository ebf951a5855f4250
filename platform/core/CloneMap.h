#pragma once
// Original-to-copy pairs of one Instantiate of a live object. A copied component whose
// references point inside the original hierarchy re-points them in OnCloned.
#include <unordered_map>

#include "platform/core/ObjectId.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Ref.h"

class CloneMap {
 public:
  void Add(ObjectId original, ObjectId copy) { pairs_[original] = copy; }
  // The copy of an object of the original hierarchy; other objects map to themselves.
  ObjectId Map(ObjectId original) const {
    auto it = pairs_.find(original);
    return it == pairs_.end() ? original : it->second;
  }
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    return Ref<T>(static_cast<T*>(ObjectRegistry::Resolve(Map(ref.id()))));
  }

 private:
  std::unordered_map<ObjectId, ObjectId> pairs_;
};
