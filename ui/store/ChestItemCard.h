#pragma once
// A card of the chest view: the item's icon in its rarity's frame, its level and name.
#include "equipment/ItemInventory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Image;
class Text;

class ChestItemCard : public Component {
 public:
  Ref<Image> Frame;
  Ref<Image> Icon;
  Ref<Text> TxtLevel;
  Ref<Text> TxtName;
  ItemInventory item;

  // Shows `info` on the card and the card itself.
  void SetupData(const ItemInventory& info, bool level);

  void VisitRefs(RefVisitor& v) override {
    v(Frame);
    v(Icon);
    v(TxtLevel);
    v(TxtName);
  }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
