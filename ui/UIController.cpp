#include "ui/UIController.h"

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
  BattleEntry* entry = battle_.Get();
  if (entry == nullptr) {
    Log::Warning("No battle can be entered in this build of the main scene");
    return false;
  }
  store->Stamina(store->Stamina() - kStaminaPerBattle);
  const Ref<Component> target(dynamic_cast<Component*>(entry));
  DelayedCalls::After(this, kEntryDelaySeconds, [target, checkpoint, continuee, data] {
    if (auto* battle = dynamic_cast<BattleEntry*>(target.Get())) battle->EnterBattle(checkpoint, continuee, data);
  });
  return true;
}

void UIController::CheckPigData(bool iscontinue) { DataManager::Instance()->CheckPigData(iscontinue); }
