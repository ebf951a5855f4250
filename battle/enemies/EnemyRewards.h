#pragma once
// What a dying soldier, miniboss or boss leaves behind, in one place: the coin icon flying
// to the battle's coin counter, the marked equipment and piece drops, and the kill counted
// on the stage bar. The soldiers' pieces carry the hero's material bonus and raise the
// collecting quests; the minibosses' and the boss's pay exactly the piece quantity and raise
// none. The boss's coin lands even after the hero died. Without the screens' side no icon
// flies and what one would credit on arrival is credited at once.
#include <string>

#include "platform/core/Vec2.h"

class BattleDisplay;
class BattleRewards;
class ItemInventory;
struct EnemyData;

class EnemyRewards {
 public:
  // Who drops: the soldiers' rules, or the minibosses' and the boss's.
  enum class Rules { Soldier, Miniboss, Boss };

  static BattleRewards* Screens();
  static BattleDisplay* Display();

  // The coin icon (its x2 look, `label` as its text) from `at`; it joins the stage's coins.
  static void Coin(Vec2 at, bool x2, const std::string& label, Rules rules);
  // One icon per item of a marked entry, and one piece icon when it is marked for a piece.
  static void EquipmentAndPiece(const EnemyData& entry, Vec2 at, Rules rules);
  // The stage's kill count and the stage bar (1 - killed / the stage's most).
  static void CountKill();

 private:
  static void CoinArrived(Rules rules);
  static void EquipArrived(const ItemInventory& item, Rules rules);
  static void PieceArrived(int category, Rules rules);
};
