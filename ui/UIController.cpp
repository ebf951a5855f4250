#include "ui/UIController.h"

#include "battle/GameplayController.h"
#include "platform/core/DelayedCalls.h"
#include "platform/sys/Log.h"
#include "state/DataManager.h"
#include "ui/equipment/InventoryController.h"

void UIController::Awake() { Singleton<UIController>::Awake(); }

bool UIController::OnPlayAtCheckpoint(int checkpoint, bool continuee, const IngameData& data) {
  DataManager* store = DataManager::Instance();
  if (store->Stamina() < kStaminaPerBattle) {
    if (StaminaWindow* window = staminaWindow_.Get()) window->OnOpen();
    return false;
  }
  GameplayController* battle = GameplayController::Existing();
  if (battle == nullptr) {
    Log::Warning("No battle can be entered: the scene has no battle driver");
    return false;
  }
  store->Stamina(store->Stamina() - kStaminaPerBattle);
  const Ref<GameplayController> target(battle);
  DelayedCalls::After(this, kEntryDelaySeconds, [target, checkpoint, continuee, data] {
    if (GameplayController* driver = target.Get()) driver->OnStart(checkpoint, continuee, data);
  });
  return true;
}

void UIController::CheckPigData(bool iscontinue) { DataManager::Instance()->CheckPigData(iscontinue); }
