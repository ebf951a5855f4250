#pragma once
// One reel of the slot machine: the cells of one bonus category (one per value of its
// enumeration, in index order, copied from the cell template), the winning value drawn when
// the reel is built among those the hero can use, and the stop once the winner comes round.
#include <vector>

#include "data/enums/SMItemCategory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Animator;
class GameObject;
class RectTransform;
class SMButton;
class SlotMachineUIController;
class Text;

class SlotMachine : public Component {
 public:
  Ref<Animator> Anim;  // "SmClick", "SmReset"
  Ref<SMButton> SlotMachineItem;
  int height = 200;
  int spacing = 20;
  int qty = 5;
  int choosenIndex = 0;
  Ref<RectTransform> ItemHolder;
  std::vector<Ref<SMButton>> Items;
  float speed = 20.f;
  float slowdown = 0.f;
  float timestop = 0.f;
  Ref<Text> TxtName;
  Ref<SlotMachineUIController> Parent;
  SMItemCategory Category = SMItemCategory::Skill;

  // Builds the reel for `category` spinning at `speed`: the winner drawn, the cells made.
  void InitItems(SMItemCategory category, float speed);
  // The values of the category the reel may stop on now (by checkpoint, hit points, gauges).
  static std::vector<int> WinnableValues(SMItemCategory category);
  // Every cell stops; only the winner stays shown.
  void StopAllItem();
  // Whether every cell stands still.
  bool IsStopped() const;
  SMButton* Winner() const;

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    v(SlotMachineItem);
    v(ItemHolder);
    v(Items);
    v(TxtName);
    v(Parent);
  }

 private:
  void ClearItems();
};
