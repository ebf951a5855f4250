/*
 * Rebuilds the loot list from scratch out of the battle's running totals. SetupData destroys the
 * old rows, then copies one template per positive piece count and another per item gained, always
 * in that order. Each copy is filled by looking up its children by name, so the names in the
 * templates and in this code have to match. A missing child leaves that part of the row unfilled,
 * and a missing template ends the loop that needs it.
 */
#include "ui/battle/AquiredLoots.h"

#include <array>
#include <string>

#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SpriteLoader.h"

namespace {
// Indexed by the same position as MaterialsGained, so the order of the paths has to follow the
// order of the counts.
constexpr std::array<const char*, kCategoryCount> kPieceSprites{
    "sprites/icons/piece_helmet.svg", "sprites/icons/piece_shield.svg", "sprites/icons/piece_armor.svg",
    "sprites/icons/piece_weapon.svg"};
constexpr std::array<const char*, 5> kFrameSprites{"sprites/icons/frame_common.svg", "sprites/icons/frame_uncommon.svg",
                                                   "sprites/icons/frame_special.svg", "sprites/icons/frame_rare.svg",
                                                   "sprites/icons/frame_superrare.svg"};

// Gives null both for a missing child and for a child without a T, which is why callers test the
// result before using it.
template <class T>
T* Part(GameObject* row, const char* name) {
  Transform* child = row->transform()->Find(name);
  return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

// The template stays hidden, so the copy has to be switched on here.
GameObject* NewRow(const Ref<GameObject>& rowTemplate, Transform* parent) {
  const GameObject* original = rowTemplate.Get();
  if (original == nullptr) return nullptr;
  GameObject* row = GameObject::Instantiate(original, parent);
  row->SetActive(true);
  return row;
}
}  // namespace

void AquiredLoots::SetupData() {
  Transform* list = Loots.Get();
  if (list == nullptr) return;
  // Counting down keeps the remaining indexes valid even if a destroyed row leaves the list at
  // once. This runs before the battle is looked up, so without a battle the list ends up empty.
  for (int i = list->childCount() - 1; i >= 0; --i) Object::Destroy(list->GetChild(i)->gameObject());
  const GameplayController* battle = GameplayController::Existing();
  if (battle == nullptr) return;

  for (int i = 0; i < kCategoryCount && i < static_cast<int>(battle->MaterialsGained.size()); ++i) {
    const int qty = battle->MaterialsGained[static_cast<size_t>(i)];
    if (qty <= 0) continue;
    GameObject* row = NewRow(PieceTemplate, list);
    // Later pieces would use the same missing template, so the loop stops, but the item cards
    // below are still built.
    if (row == nullptr) break;
    if (Image* icon = Part<Image>(row, "Icon")) icon->SetSpriteAsset(kPieceSprites[static_cast<size_t>(i)]);
    if (Text* text = Part<Text>(row, "TxtQty")) text->SetText(Constants::FormatTimes(qty));
  }
  const GamePlayResource* resource = GamePlayResource::Existing();
  for (const ItemInventory& item : battle->ItemsGained) {
    GameObject* row = NewRow(ItemTemplate, list);
    if (row == nullptr) break;
    // A negative rarity turns into a huge unsigned number, so the single upper bound check below
    // rejects it too, and the frame keeps the template's sprite.
    const auto rarity = static_cast<size_t>(item.Rarity);
    if (Image* frame = Part<Image>(row, "Frame"); frame != nullptr && rarity < kFrameSprites.size())
      frame->SetSpriteAsset(kFrameSprites[rarity]);
    if (Image* icon = Part<Image>(row, "Icon"); icon != nullptr && resource != nullptr && resource->IconEquipmentSpriteLoader)
      icon->SetSprite(resource->IconEquipmentSpriteLoader->GetSprite(item.ID));
    if (Text* text = Part<Text>(row, "TxtLevel")) text->SetText("Lv." + std::to_string(item.Level));
  }
}
