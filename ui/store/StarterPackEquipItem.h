#pragma once
// One item card of the boost window: the icon, the name in its rarity's colour, a tooltip
// held by its button, and the stat lines of the item at level 1.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Image;
class Text;
class Transform;
class UIButton;
struct ItemInventoryBase;

class StarterPackEquipItem : public Component {
 public:
  Ref<Image> ImgEquip;
  Ref<Text> TxtEquipName;
  Ref<GameObject> Tooltip;
  Ref<UIButton> BtnTooltip;
  Ref<Transform> StatsTransform;
  Ref<GameObject> StatsGO;  // the stat line's template (hidden)

  void SetUpData(const ItemInventoryBase& definition);

  void VisitRefs(RefVisitor& v) override { v(ImgEquip), v(TxtEquipName), v(Tooltip), v(BtnTooltip), v(StatsTransform), v(StatsGO); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
