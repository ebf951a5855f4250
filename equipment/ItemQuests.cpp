/*
 * Builds quest identifiers by joining fixed text with a word for the slot kind and, for evolving,
 * a word for the rarity reached.
 */
#include "equipment/ItemQuests.h"

namespace {
const char* KindWord(Category category) {
  switch (category) {
    case Category::Helmet: return "HELMET";
    case Category::Shield: return "SHIELD";
    case Category::Armor: return "ARMOR";
    case Category::Weapon: return "WEAPON";
  }
  return "HELMET";
}
}  // namespace

std::string ItemQuests::Upgrade(Category category) { return std::string("UPGRADE_") + KindWord(category) + "_2"; }

std::string ItemQuests::Evolve(Category category, Rarity from) {
  const char* to = nullptr;
  switch (from) {
    case Rarity::Common: to = "UNCOMMON"; break;
    case Rarity::Uncommon: to = "SPECIAL"; break;
    case Rarity::Special: to = "RARE"; break;
    case Rarity::Rare: to = "SRARE"; break;
    // Returns before the concatenation below, because `to` is still null here and must not be
    // appended to a string.
    case Rarity::SuperRare: return {};
  }
  return std::string("EVOLVE_") + KindWord(category) + "_TO_" + to;
}
