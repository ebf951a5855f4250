#pragma once
// The equipped-skill queue (DataManager::UsedSkill): the mana skills taken into battle, in
// the order they were placed, never more than three. Every change of the queue goes
// through here, so no path can push a fourth.
#include <algorithm>
#include <vector>

#include "data/enums/ManaSkillType.h"

class ManaSkillQueue {
 public:
  static constexpr int kMaxEquipped = 3;

  static bool IsFull(const std::vector<int>& queue) { return static_cast<int>(queue.size()) >= kMaxEquipped; }

  // Places the kind at the back; false (and nothing placed) when three are queued.
  static bool Append(std::vector<int>& queue, ManaSkillType type) {
    if (IsFull(queue)) return false;
    queue.push_back(static_cast<int>(type));
    return true;
  }

  // Takes out the first entry of the kind, the others keeping their order; false when the
  // queue holds none.
  static bool RemoveFirst(std::vector<int>& queue, ManaSkillType type) {
    const auto it = std::find(queue.begin(), queue.end(), static_cast<int>(type));
    if (it == queue.end()) return false;
    queue.erase(it);
    return true;
  }
};
