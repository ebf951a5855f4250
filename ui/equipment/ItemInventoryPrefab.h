#pragma once
// The item card: an item on its rarity frame with its kind, icon and level, and the marks
// the screens put on it (worn, masked, plus, can't, tick, new, can be upgraded). Used by the
// equipment screens and by the reward, result, chest and pickup displays.
//
// A tap opens the item's details on the equipment screen's Equipped part, toggles it in the
// dismantle choice on the Craft part, or makes the evolve choice in evolve mode; nothing
// during a battle. Off screen the card hides its visual part.
#include <optional>

#include "equipment/ItemInventory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Image;
class Template;
class Text;
class UIButton;

class ItemInventoryPrefab : public Component {
 public:
  // The card layout's name and the template built from it (GamePlayResource::ItemInventoryPrefab).
  static constexpr const char* kLayout = "item_card";
  static const Template& Prefab();
  // The card on a widget built from the card layout: found, or made and bound to its parts.
  static ItemInventoryPrefab* On(GameObject& card);

  Ref<Image> ImgRankBG, ImgCategory, ImgIconItem;
  Ref<Text> TxtLevel;
  std::optional<ItemInventory> ItemInventoryInfo;
  Ref<UIButton> BtnDetail;
  Ref<GameObject> Equipped, Mask, Plus, Cant, Tick, New, Upgrade;
  Ref<GameObject> EffectCard;
  Ref<GameObject> Vo;
  float yTop = 0, yBot = 0, tempposy = 0;

  void SetupData(const ItemInventory& info, bool equipped, bool mask, bool plus, bool cant, bool tick, bool level,
                 bool sNew, bool upgrade);
  void OnShowDetail();

  // The owned item this card shows (null for a display copy or an item no longer owned).
  ItemInventory* LiveItem() const;
  bool IsMasked() const;

  void VisitRefs(RefVisitor& v) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void BindParts();
  bool bound_ = false;
};
