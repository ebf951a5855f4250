#pragma once
// The screen hub's side of a dying enemy's rewards: the pooled reward icon
// (UIController::SpawnFlyingCoinGem, which sets the icon up), the coin counter it flies to
// (InGameCoinPos), the three in-battle mana-skill slots (IngameSkillInventories: whether one
// is shown, and where it is) and the mana-skill tutorial (ShowTutManaSkill). Implemented by
// the screen hub; without it no icon flies and what an icon would credit on arrival is
// credited at once.
#include <functional>
#include <string>

#include "data/enums/Category.h"
#include "data/enums/CoinGemType.h"
#include "data/enums/ManaSkillType.h"
#include "platform/core/Vec2.h"

class FylingCoinGem;
class ItemInventory;
class Transform;

class BattleRewards {
 public:
  virtual ~BattleRewards() = default;
  // The battle display's coin counter, where coins and equipment fly.
  virtual Transform* InGameCoinPos() = 0;
  // One pooled icon at `position`, set up with the rest (FylingCoinGem::SetUpData); null
  // when none can be made.
  virtual FylingCoinGem* SpawnFlyingCoinGem(bool x2, float speed, Vec2 position, CoinGemType type, Transform* des,
                                            std::function<void()> callback, bool excuseNow, int qty,
                                            const ItemInventory* item, Category category, ManaSkillType skillType,
                                            const std::string& xx) = 0;
  // IngameSkillInventory::IsShow of in-battle slot `slot` (0..2), and the slot itself.
  virtual bool IsIngameSkillShown(int slot) = 0;
  virtual Transform* IngameSkillSlot(int slot) = 0;
  virtual void ShowTutManaSkill() = 0;
};
