#pragma once
// A card widget inside one of a reward icon's looks, as the icon fills it at its set-up:
// the equipment card of the Equip look, the piece counter of the Material look, the
// mana-skill button of the Skill look. Implemented by the screens' widgets on the icon's
// template; a look without one shows only its frame.
#include "data/enums/Category.h"
#include "data/enums/ManaSkillType.h"

class ItemInventory;

class RewardIconCard {
 public:
  virtual ~RewardIconCard() = default;
  // The item with its level, no other marks.
  virtual void ShowItem(const ItemInventory& item) = 0;
  virtual void ShowPiece(Category category) = 0;
  virtual void ShowSkill(ManaSkillType type, int count) = 0;
};
