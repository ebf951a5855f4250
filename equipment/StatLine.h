#pragma once
// The texts of an item's stat lines, in the order the panels show them: rarity (when asked),
// attack, defence, attack speed, critical chance, skill chance; a stat the definition lacks
// has no line. The attack and defence lines may carry the next level's gain in green.
#include <string>
#include <vector>

#include "equipment/ItemInventory.h"
#include "services/StatLineText.h"

class Transform;
class GameObject;

class StatLine {
 public:
  // `def` is the item's definition (its own when null). The next-level gain shows only with
  // showBonus and below the rarity's cap. The rarity line is followed by no wait.
  static std::vector<StatLineText> Lines(const ItemInventory& item, const ItemInventoryBase* def, bool showBonus,
                                         bool showRarity);

  // Builds the lines into `container` on the configuration hub, `secondsBetween` apart.
  static void UpdateStats(Transform* container, const ItemInventory& item, const ItemInventoryBase* def,
                          const GameObject* lineTemplate, float secondsBetween, bool showBonus, bool showRarity);

  // A float in its shortest decimal form: 1.6f gives "1.6", 2 gives "2".
  static std::string Shortest(float value);
};
