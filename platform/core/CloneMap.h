#pragma once
// Original-to-copy pairs of one Instantiate of a live object. The references each copied
// component declares in VisitRefs are re-pointed through it before OnCloned runs.
#include <unordered_map>

#include "platform/core/ObjectId.h"

class CloneMap {
 public:
  void Add(ObjectId original, ObjectId copy) { pairs_[original] = copy; }
  // A part of the original hierarchy that was not copied maps to null.
  void AddUncopied(ObjectId original) { pairs_[original] = ObjectId{}; }
  // The copy of an object of the original hierarchy; other objects map to themselves.
  ObjectId Map(ObjectId original) const {
    auto it = pairs_.find(original);
    return it == pairs_.end() ? original : it->second;
  }

 private:
  std::unordered_map<ObjectId, ObjectId> pairs_;
};
