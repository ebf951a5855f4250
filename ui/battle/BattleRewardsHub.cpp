/*
 * Passes each reward request on to the UIController on the same object. The controller is looked
 * up anew on every call and nothing is kept here, so when it is absent the pointer calls return
 * null and the tutorial call does nothing.
 */
#include "ui/battle/BattleRewardsHub.h"

#include <optional>
#include <string>
#include <utility>

#include "battle/FylingCoinGem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/UIController.h"

UIController* BattleRewardsHub::Hub() const { return GetComponent<UIController>(); }

Transform* BattleRewardsHub::InGameCoinPos() {
  UIController* hub = Hub();
  return hub != nullptr ? hub->InGameCoinPos.Get() : nullptr;
}

FylingCoinGem* BattleRewardsHub::SpawnFlyingCoinGem(bool x2, float speed, Vec2 position, CoinGemType type,
                                                    Transform* des, std::function<void()> callback, bool excuseNow,
                                                    int qty, const ItemInventory* item, Category category,
                                                    ManaSkillType skillType, const std::string& xx) {
  UIController* hub = Hub();
  if (hub == nullptr) return nullptr;
  // The caller's item is copied into an optional, so the hub receives a card of its own and does
  // not depend on the pointer. A null item becomes an empty optional.
  std::optional<ItemInventory> card;
  if (item != nullptr) card = *item;
  return hub->SpawnFlyingCoinGem(x2, speed, position, type, Ref<Transform>(des), std::move(callback), excuseNow, qty,
                                 std::move(card), category, skillType, xx);
}

bool BattleRewardsHub::IsIngameSkillShown(int /*slot*/) { return false; }

Transform* BattleRewardsHub::IngameSkillSlot(int slot) {
  UIController* hub = Hub();
  GameObject* zone = hub != nullptr ? hub->ManaSkillZone.Get() : nullptr;
  if (zone == nullptr) return nullptr;
  // Slot 1 looks for the child "Slot1". If there is no such child the zone itself is returned, so
  // a caller still gets a place on the display.
  Transform* place = zone->transform()->Find("Slot" + std::to_string(slot));
  return place != nullptr ? place : zone->transform();
}

void BattleRewardsHub::ShowTutManaSkill() {
  if (UIController* hub = Hub()) hub->ShowTutManaSkill();
}
