#pragma once
// The card inside a reward icon's Equip, Material or Skill look: the item's icon in its
// rarity frame with its level, the piece of a category, or the mana skill with its count.
#include "battle/RewardIconCard.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Image;
class Text;

class RewardIconCardView : public Component, public RewardIconCard {
 public:
  Ref<Image> Frame;  // the rarity frame (equipment only)
  Ref<Image> Icon;
  Ref<Text> Txt;  // the level or the count

  void ShowItem(const ItemInventory& item) override;
  void ShowPiece(Category category) override;
  void ShowSkill(ManaSkillType type, int count) override;

  void VisitRefs(RefVisitor& v) override { v(Frame), v(Icon), v(Txt); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
