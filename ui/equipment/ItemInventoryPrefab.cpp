/*
 * Draws one inventory item on a card and routes taps on it. Prefab registers the card built from
 * its layout, On finds or adds the component, and BindParts looks the widgets up once. SetupData
 * stores a copy of the item and sets the sprites, level and marks; LiveItem leads from that copy
 * back to the owned entry, which the upgrade mark and the details screen use. The bounds taken in
 * SetupData drive LateUpdate, which hides the visual part outside them.
 */
#include "platform/core/RefVisitor.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "platform/core/RefVisitor.h"

#include "platform/core/RefVisitor.h"
#include "battle/GameplayController.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SpriteLoader.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"

using CardParts::Child;
using CardParts::ChildComponent;

// The function-local static makes the registration run once, on the first call. When the layout
// can't be loaded, a bare "ItemCard" object stands in, so On still gets an object, though one
// without the layout's parts.
const Template& ItemInventoryPrefab::Prefab() {
  static const Template& card = Templates::Register("ItemInventoryPrefab", [] {
    GameObject* go = LayoutLoader::Load(kLayout);
    if (go == nullptr) go = GameObject::Create("ItemCard");
    On(*go);
    return go;
  });
  return card;
}

// A card that already has the component is returned as it is. A new one is bound here without
// waiting for Awake, so the caller can use SetupData on it at once.
ItemInventoryPrefab* ItemInventoryPrefab::On(GameObject& card) {
  if (auto* found = card.GetComponent<ItemInventoryPrefab>()) return found;
  auto* made = card.AddComponent<ItemInventoryPrefab>();
  made->BindParts();
  return made;
}

void ItemInventoryPrefab::BindParts() {
  // On and Awake both call this, in either order; the flag makes the second call return at once.
  if (bound_) return;
  bound_ = true;
  GameObject* root = gameObject();
  Vo = Child(root, "Vo");
  // In a layout without a Vo child the parts are looked up directly under the card's own object;
  // Vo then stays null and LateUpdate leaves the card alone.
  const GameObject* visual = Vo ? Vo.Get() : root;
  ImgRankBG = ChildComponent<Image>(visual, "ImgRankBG");
  ImgCategory = ChildComponent<Image>(visual, "ImgCategory");
  ImgIconItem = ChildComponent<Image>(visual, "ImgIconItem");
  TxtLevel = ChildComponent<Text>(visual, "TxtLevel");
  Equipped = Child(visual, "Equipped");
  Mask = Child(visual, "Mask");
  Plus = Child(visual, "Plus");
  Cant = Child(visual, "Cant");
  Tick = Child(visual, "Tick");
  New = Child(visual, "New");
  Upgrade = Child(visual, "Upgrade");
  EffectCard = Child(visual, "EffectCard");
  BtnDetail = UIButton::On(*root);
}

void ItemInventoryPrefab::Awake() {
  BindParts();
  const Ref<ItemInventoryPrefab> self(this);
  if (UIButton* button = BtnDetail.Get())
    button->SetUpEvent([self] {
      if (ItemInventoryPrefab* card = self.Get()) card->OnShowDetail();
    });
}

void ItemInventoryPrefab::SetupData(const ItemInventory& info, bool equipped, bool mask, bool plus, bool cant,
                                    bool tick, bool level, bool sNew, bool upgrade) {
  gameObject()->SetActive(true);
  ItemInventoryInfo = info;
  if (const GamePlayResource* hub = GamePlayResource::Existing()) {
    const auto rarity = static_cast<size_t>(info.Rarity);
    const auto category = static_cast<size_t>(info.Category);
    // A rarity past the end of the sprite list keeps the frame's present sprite; a negative one
    // turns into a huge size_t and fails the same test. The kind icon follows the same rule.
    if (Image* frame = ImgRankBG.Get(); frame != nullptr && rarity < hub->ItemRankSprite.size())
      frame->SetSprite(hub->ItemRankSprite[rarity]);
    if (Image* kind = ImgCategory.Get(); kind != nullptr && category < hub->ItemCategorySprite.size())
      kind->SetSprite(hub->ItemCategorySprite[category]);
    if (Image* icon = ImgIconItem.Get(); icon != nullptr && hub->IconEquipmentSpriteLoader)
      icon->SetSprite(hub->IconEquipmentSpriteLoader->GetSprite(info.ID));
  }
  if (Text* text = TxtLevel.Get()) {
    text->SetText("Lv." + std::to_string(info.Level));
    text->gameObject()->SetActive(level);
  }
  CardParts::SetActive(Equipped.Get(), equipped);
  CardParts::SetActive(Mask.Get(), mask);
  CardParts::SetActive(Plus.Get(), plus);
  CardParts::SetActive(Cant.Get(), cant);
  CardParts::SetActive(Tick.Get(), tick);
  CardParts::SetActive(New.Get(), sNew);
  CardParts::SetActive(EffectCard.Get(), info.Rarity == Rarity::SuperRare);
  // The upgrade mark reads the owned item (its pieces and cap), not this card's copy.
  const ItemInventory* live = LiveItem();
  CardParts::SetActive(Upgrade.Get(), upgrade && (live != nullptr ? live : &info)->CanUpgrade());
  if (UIController* hub = UIController::Existing()) {
    if (const InventoryController* inventory = hub->InventoryController.Get()) inventory->CardBounds(yTop, yBot);
  }
}

// Finds the owned entry by the copied IID and accepts it when its ID still matches. A card copied
// from entry 4 with ID 12 gets null if entry 4 now holds ID 7, so a tap doesn't open a different
// item.
ItemInventory* ItemInventoryPrefab::LiveItem() const {
  if (!ItemInventoryInfo || ItemInventoryInfo->IID < 0) return nullptr;
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return nullptr;
  ItemInventory* item = store->ItemAt(ItemInventoryInfo->IID);
  return item != nullptr && item->ID == ItemInventoryInfo->ID ? item : nullptr;
}

bool ItemInventoryPrefab::IsMasked() const {
  const GameObject* mask = Mask.Get();
  return mask != nullptr && mask->activeSelf();
}

// The order of the checks matters: a running battle blocks the tap, and the Craft part wins over
// evolve mode. Craft gets the card's own copy, while the details need the owned entry, so a
// display copy opens nothing there.
void ItemInventoryPrefab::OnShowDetail() {
  const GameplayController* battle = GameplayController::Existing();
  if (battle != nullptr && battle->isIngame) return;
  UIController* hub = UIController::Existing();
  InventoryController* inventory = hub != nullptr ? hub->InventoryController.Get() : nullptr;
  if (inventory == nullptr || !ItemInventoryInfo) return;
  if (inventory->Part == InventoryPart::Craft) {
    inventory->AddItemToCraft(*ItemInventoryInfo);
    return;
  }
  if (battle == nullptr || !battle->IsEvolving) {
    ItemInventory* live = LiveItem();
    if (live == nullptr) return;
    if (::ItemDetailController* detail = hub->ItemDetailController.Get()) detail->SetupData(*live);
    return;
  }
  inventory->OnEvolveCardTapped(*this);
}

// Both bounds count as inside: with yTop 5 and yBot -3, a card at 5 shows and one at 5.1 hides. Vo
// is toggled, not the card's own object, and just when its state has to change.
void ItemInventoryPrefab::LateUpdate() {
  GameObject* visual = Vo.Get();
  if (visual == nullptr || visual == gameObject()) return;
  // Only list cards hide: their bounds come from the equipment screen when they are set up.
  if (yTop == yBot) return;
  tempposy = transform()->position().y;
  const bool inside = tempposy <= yTop && tempposy >= yBot;
  if (visual->activeSelf() != inside) visual->SetActive(inside);
}

void ItemInventoryPrefab::VisitRefs(RefVisitor& v) {
  v(ImgRankBG);
  v(ImgCategory);
  v(ImgIconItem);
  v(TxtLevel);
  v(BtnDetail);
  v(Equipped);
  v(Mask);
  v(Plus);
  v(Cant);
  v(Tick);
  v(New);
  v(Upgrade);
  v(EffectCard);
  v(Vo);
}
