/*
 * Tests whether a reward holds anything and merges one reward into another.
 */
#include "store/RewardBundle.h"

#include <algorithm>

#include "platform/sys/SaturatingMath.h"

bool RewardBundle::Empty() const {
  return gold == 0 && gem == 0 && items.empty() && std::all_of(pieces.begin(), pieces.end(), [](int p) { return p == 0; });
}

void RewardBundle::Add(const RewardBundle& other) {
  gold = SaturatingMath::Add(gold, other.gold);
  gem = SaturatingMath::Add(gem, other.gem);
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = SaturatingMath::Add(pieces[i], other.pieces[i]);
  // Items are appended without removing duplicates, so two equal identifiers remain two items.
  items.insert(items.end(), other.items.begin(), other.items.end());
}
