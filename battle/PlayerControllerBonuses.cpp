// The hero's side of the mana skills fired from the battle's slots and of the run bonuses
// handed to him as a list.
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/RunBonuses.h"
#include "platform/core/GameObject.h"

namespace {
void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void PlayerController::ManaSkillOn(ManaSkillType type) {
  if (InRage()) {
    // A mana skill takes over from rage at once.
    DelayedCalls::Kill(TCountdownClearHeadShot);
    TCountdownClearHeadShot = {};
    if (GameplayController* battle = GameplayController::Existing()) battle->HeadshotCount(0);
    Show(MultishotEffect, false);
  }
  Show(ManaSkillIdleEffect, true);
  ManaSkillEffectType = ProjectileEffectOf(type);
}

void PlayerController::ManaSkillOff(std::optional<ManaSkillType> stillOn) {
  if (stillOn) {
    ManaSkillEffectType = ProjectileEffectOf(*stillOn);
    return;
  }
  Show(ManaSkillIdleEffect, false);
  Show(ManaSkillEffect, false);
  ManaSkillEffectType = ProjectileEffectType::None;
}

void PlayerController::EarnGachaItem(const Pairs<int, GachaItemType>& itemss) {
  if (itemss.Count() == 0) return;
  StartRoutine(IEarnGachaItem(itemss));
}

Routine PlayerController::IEarnGachaItem(Pairs<int, GachaItemType> itemss) {
  for (const auto& pair : itemss.Pair) {
    Show(GachaEffect, true);
    co_await RunBonuses::EarnGachaPair(pair.Right(), pair.Left());
    co_await WaitSeconds(kGachaEffectSeconds);
    Show(GachaEffect, false);
  }
}
