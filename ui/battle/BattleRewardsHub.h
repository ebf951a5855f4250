#pragma once
// The screen hub's side of a dying enemy's rewards (BattleRewards), on the hub's object: the
// pooled reward icons through UIController::SpawnFlyingCoinGem, the battle's coin counter,
// the three in-battle mana-skill slots and the mana-skill tutorial. Its own component because
// the hub's field InGameCoinPos already has the seam's name.
#include "battle/BattleRewards.h"
#include "platform/core/Component.h"

class UIController;

class BattleRewardsHub : public Component, public BattleRewards {
 public:
  Transform* InGameCoinPos() override;
  FylingCoinGem* SpawnFlyingCoinGem(bool x2, float speed, Vec2 position, CoinGemType type, Transform* des,
                                    std::function<void()> callback, bool excuseNow, int qty, const ItemInventory* item,
                                    Category category, ManaSkillType skillType, const std::string& xx) override;
  // No in-battle slot shows a skill until the slots themselves exist; the slots' places are
  // the battle display's ManaSkillZone/Slot0..2.
  bool IsIngameSkillShown(int slot) override;
  Transform* IngameSkillSlot(int slot) override;
  void ShowTutManaSkill() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  UIController* Hub() const;
};
