#pragma once
// The screen hub of the main scene: every screen controller is reached through its fields,
// and the menu's side of the player store's rules lands here (MenuStateView). For now the
// equipment screen's root and controller, and the way into a battle (the driver is called
// directly: the screens sit above the battle).
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "state/MenuStateView.h"
#include "state/SceneSeam.h"
#include "ui/StaminaWindow.h"

class InventoryController;

class UIController : public Singleton<UIController>, public MenuStateView {
 public:
  static constexpr int kStaminaPerBattle = 10;
  static constexpr double kEntryDelaySeconds = 0.5;

  Ref<GameObject> InventoryUI;
  Ref<::InventoryController> InventoryController;

  void Awake() override;

  // Every way into a battle (Play, a map node, a quest's Go, the resume question): below 10
  // stamina the stamina window opens and nothing else happens; otherwise 10 stamina is paid
  // and the battle driver's OnStart runs 0.5 s later (unscaled). A scene without the driver
  // pays nothing and gives false, so the caller treats the run as not entered.
  bool OnPlayAtCheckpoint(int checkpoint, bool continuee, const IngameData& data) override;
  // The piggy bank's count-up: the store's record side (the display comes with the menu).
  void CheckPigData(bool iscontinue);

 private:
  SceneSeam<StaminaWindow> staminaWindow_;
};
