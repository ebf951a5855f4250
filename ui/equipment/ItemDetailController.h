#pragma once
// The item's details, opened by a card of the equipment screen's Equipped part: the item
// with its name, rarity, level, stat lines (with the next level's gain) and upgrade price.
// Upgrading costs pieces of its kind and coins (short coins go to the gem-for-coins dialog);
// wearing or taking it off re-dresses the hero and closes. Closing refreshes the screen and
// sets the upgrade quest of its kind back to 0 unless finished, so that quest counts
// upgrades made within one opening.
#include <string>

#include "equipment/ItemInventory.h"
#include "platform/core/Ref.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class ItemInventoryPrefab;
class MaterialInventoryPrefab;
class Text;
class Transform;
class UIButton;

class ItemDetailController : public GameScreen {
 public:
  static constexpr const char* kLayout = "item_detail";
  static constexpr double kCloseSeconds = 0.333;

  ItemDetailController();

  Ref<UIButton> btnClose, btnEquip, btnUpgrade;
  Ref<Text> TxtEquip;
  Ref<ItemInventoryPrefab> Item;
  Ref<MaterialInventoryPrefab> Material;
  Ref<Text> TxtItemName, TxtItemRank, TxtLevel, TxtQty, TxtMaterial;
  Ref<GameObject> UpdateEffect;
  Ref<::Animator> Anim;
  Ref<Transform> Stats;
  Ref<GameObject> StatsGO;

  // The owned item shown (an index into the inventory, so it stays valid as it grows).
  int DataIID = -1;
  const ItemInventoryBase* ItemBase = nullptr;
  int Cost = 0;

  // Opens for an owned item.
  void SetupData(ItemInventory& item);
  void OnUpgrade();
  void OnEquip();
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }

  // The owned item shown, or null.
  ItemInventory* Data() const;

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;

 private:
  void UpdateCost();
  void Upgrade();

  std::string questOfKind_;
};
