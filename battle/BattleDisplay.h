#pragma once
// The battle display of the screen hub, as the battle driver and the spawner reach it: the
// battle screen itself, the mana-skill zone and slots, the coin counter, the stage and HP
// bars, the boss warning and shield bar, and the coin count-up after a clear. Implemented
// by the screen hub; without it the battle runs unseen.
#include <string>

#include "data/enums/ManaSkillType.h"

class BattleDisplay {
 public:
  virtual ~BattleDisplay() = default;
  // UIController::InGameUI shown.
  virtual void ShowInGameUI() = 0;
  // UIController::ManaSkillZone shown.
  virtual void ShowManaSkillZone() = 0;
  // IngameSkillInventory::SetupData on in-battle slot `slot` (0..2).
  virtual void SetupIngameSkillInventory(int slot, ManaSkillType type, bool isShow, bool showeffect, bool usenow) = 0;
  // UIController::TxtGold.
  virtual void SetTxtGold(const std::string& text) = 0;
  // UIController::prgStage's fill.
  virtual void SetStageFill(float fill) = 0;
  virtual void SetHPProgress() = 0;
  // A boss or miniboss arrives; only the boss brings the shield bar (a miniboss has no
  // shield, its own bar shows its hit points).
  virtual void OnShowWarning(bool withShieldBar) = 0;
  // The boss's shield bar: prgShieldBoss's fill, and its object (ShieldBossProgress) hidden
  // once the shield is down.
  virtual void SetShieldBossFill(float /*fill*/) {}
  virtual void HideShieldBoss() {}
  // A boss or miniboss removed by a retry: the arrival's overlay, warning and shield bar go.
  virtual void ClearBossWarning() {}
  // The coin count-up of a cleared stage; it adds `qty` to DataManager::InGameGold and then
  // opens the winning result or the slot machine.
  virtual void IncreaseInGameGold(int qty) = 0;
};
